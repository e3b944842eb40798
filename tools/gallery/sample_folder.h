#pragma once
// A folder of a few LUT files and subfolders for the file selector to show,
// made in the temporary folder and removed with the object.
#include <filesystem>

namespace zt1::tools {

class sample_folder {
public:
    sample_folder();
    ~sample_folder();
    sample_folder(const sample_folder&) = delete;
    sample_folder& operator=(const sample_folder&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path root_;
    std::filesystem::path path_;
};

}  // namespace zt1::tools
