#include "installer/plugin_paths.h"

namespace zt1::plugdrop {

std::u16string append_path_separator(std::u16string_view path)
{
    std::u16string result(path);
    result += path_separator;
    return result;
}

std::u16string without_trailing_separator(std::u16string_view path)
{
    if (!path.empty() && path.back() == path_separator) path.remove_suffix(1);
    return std::u16string(path);
}

bool is_plain_file_name(std::u16string_view name)
{
    if (name.empty() || name == u"." || name == u"..") return false;
    // The backslash too: the same command line must not escape the folders
    // on Windows either.
    return name.find_first_of(u"/\\") == std::u16string_view::npos;
}

}  // namespace zt1::plugdrop
