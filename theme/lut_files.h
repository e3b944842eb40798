#pragma once
// Reading ".cube" and ".3dl" LUT files, and loading one as a theme table.
//
// Readers throw std::logic_error for a malformed table (too few values, an
// edge outside 2..256, a flat or unbounded ".cube" domain, a ".cube" 1D
// shaper before its 3D table, values that are not finite) and
// std::invalid_argument / std::out_of_range, as the number conversions and
// field access throw them, for a field that is no number, a number out of
// range or a missing field; those messages name the line. A file that cannot
// be opened is no error: the default identity table of edge 17 comes back
// with *ok false.

#include <memory>
#include <string>

#include "theme/lut_argb.h"
#include "theme/lut_argb_dynamic.h"

namespace zt1 {

inline constexpr std::uint64_t lut_file_min_edge = 2;
inline constexpr std::uint64_t lut_file_max_edge = 256;

lut_argb_dynamic read_cube_lut(const std::string& path, bool* ok);
lut_argb_dynamic read_3dl_lut(const std::string& path, bool* ok);

// folder + separator + file_name, read by its lower-cased extension ("cube"
// or "3dl") and resampled to edge 32. Empty for another extension or a file
// that cannot be opened; reader exceptions pass through.
std::shared_ptr<lut_argb<32>> load_lut_from_file(std::string folder, std::string file_name);

}  // namespace zt1
