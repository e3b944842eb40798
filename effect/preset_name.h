#pragma once
// A preset name becomes part of a file path: only names that stay one file
// inside the presets folder are accepted.
#include <string>

namespace zt1 {

// False for an empty name, "." and "..", and names holding a path separator
// ('/' or '\\', either build's), NUL or another control character.
bool is_safe_preset_name(const std::string& name);

}  // namespace zt1
