#pragma once
#include <string>

namespace zt1 {

// The separator LUT file paths are cut and joined with.
const std::string& lut_path_separator();

}  // namespace zt1
