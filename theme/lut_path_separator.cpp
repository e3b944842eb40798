/*
 * Hands out a single shared "/" string for cutting and joining LUT file paths.
 */
#include "theme/lut_path_separator.h"

namespace zt1 {

const std::string& lut_path_separator()
{
    static const std::string separator = "/";
    return separator;
}

}  // namespace zt1
