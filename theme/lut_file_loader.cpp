// The LUT files named by a theme folder, as theme tables.

#include "framework/string_utils.h"
#include "theme/lut_files.h"
#include "framework/get_utils.h"

namespace zt1 {

std::shared_ptr<lut_argb<32>> load_lut_from_file(std::string folder, std::string file_name)
{
    // The extension is what follows the last dot, in lower case; a name with no dot is compared
    // whole.
    const std::size_t dot = file_name.rfind('.');
    const std::string extension = to_lower(dot == std::string::npos ? file_name : file_name.substr(dot + 1));
    const std::string path = folder + get_utils()->get_path_separator() + file_name;
    bool ok = false;
    lut_argb_dynamic table(2);
    if (extension == "3dl")
        table = read_3dl_lut(path, &ok);
    else if (extension == "cube")
        table = read_cube_lut(path, &ok);
    else
        return nullptr;
    // An unknown extension or a file that cannot be read gives nullptr. Parse errors thrown by the
    // readers are not caught here.
    if (!ok) return nullptr;
    return std::make_shared<lut_argb<32>>(table.resample_to_lut_argb32());
}

}  // namespace zt1
