#pragma once
// File-system paths of the plug-in folders, as UTF-16 text.
#include <string>
#include <string_view>

namespace zt1::plugdrop {

// The separator between a folder and a name on this system.
inline constexpr char16_t path_separator = u'/';

// path + separator.
std::u16string append_path_separator(std::u16string_view path);
// Drops one trailing separator, if there is one.
std::u16string without_trailing_separator(std::u16string_view path);
// True for a name that stays inside the folder it is appended to: not empty,
// no separator of this system or of Windows, not "." or "..".
bool is_plain_file_name(std::u16string_view name);

}  // namespace zt1::plugdrop
