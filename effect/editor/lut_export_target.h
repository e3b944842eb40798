#pragma once
// Where the toolbar's LUT export writes and in which format: the chosen path
// keeps a known extension, anything else gets the one of the chosen file type.
#include <string>

namespace zt1 {

enum class lut_export_format { cube, three_dl };

struct lut_export_target {
    std::string path;
    lut_export_format format = lut_export_format::cube;
};

// A path ending in ".3dl" is 3DL, one ending in ".cube" Cube (case-sensitive,
// so ".CUBE" is no known extension). Other paths get ".3dl" when the chosen
// type's pattern ("*.3dl") names 3DL and not Cube, else ".cube".
lut_export_target choose_lut_export_target(const std::string& chosen_path, const std::string& type_pattern);

}  // namespace zt1
