/*
 * Picks the export path and format from the chosen path and the file type's pattern, checking the
 * path's own extension before the pattern.
 */
#include "effect/editor/lut_export_target.h"

namespace zt1 {

namespace {

constexpr const char* cube_extension = ".cube";
constexpr const char* three_dl_extension = ".3dl";

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

lut_export_target choose_lut_export_target(const std::string& chosen_path, const std::string& type_pattern)
{
    if (chosen_path.ends_with(three_dl_extension)) return {chosen_path, lut_export_format::three_dl};
    if (chosen_path.ends_with(cube_extension)) return {chosen_path, lut_export_format::cube};
    // A pattern naming both, such as "*.3dl;*.cube", gives Cube, so "look" becomes "look.cube".
    if (contains(type_pattern, three_dl_extension) && !contains(type_pattern, cube_extension))
        return {chosen_path + three_dl_extension, lut_export_format::three_dl};
    return {chosen_path + cube_extension, lut_export_format::cube};
}

}  // namespace zt1
