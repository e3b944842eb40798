#pragma once
// Whole rows through a pixel_row_table with the process's vector level
// (framework/simd_level.h): each pixel comes out with the bits
// lookup_clamped_pixel gives it. Only where SSE2 is the baseline (x86-64).
#include <cstddef>

#include "effect/pixel_row_table.h"
#include "framework/argb_color.h"

namespace zt1 {

// in may be out.
void map_pixel_row(const pixel_row_table& table, const argb_color* in, argb_color* out, std::size_t count);

}  // namespace zt1
