/*
 * Makes a uniquely named folder under the system temporary folder, fills a "LUT exports" subfolder
 * with two subfolders and five one-line files, and deletes the whole tree when the object is
 * destroyed.
 */
#include "tools/gallery/sample_folder.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace zt1::tools {

namespace fs = std::filesystem;

sample_folder::sample_folder()
{
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "lumivex_gallery_XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so pattern then holds the created name; on
    // failure root_ stays empty, path() returns empty and the destructor removes nothing.
    if (error || ::mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    // The selector shows the folder's own name in its path line.
    path_ = root_ / "LUT exports";
    fs::create_directories(path_ / "Client reviews", error);
    fs::create_directories(path_ / "Archive", error);
    for (const char* name : {"Warm evening.cube", "Cold morning.cube", "Neutral.cube", "Film print.3dl", "Notes.txt"})
        std::ofstream(path_ / name) << "# " << name << "\n";
    if (error) path_.clear();
}

sample_folder::~sample_folder()
{
    std::error_code error;
    // The error_code overload reports failure through error instead of throwing from the
    // destructor.
    if (!root_.empty()) fs::remove_all(root_, error);
}

}  // namespace zt1::tools
