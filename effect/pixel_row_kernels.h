#pragma once
// The row mappings, one per instruction set, over the floats of a
// pixel_row_table and of rows of argb_color. Declarations only: the AVX2
// one lives in a file compiled for processors that have it, and code shared
// inline with it could end up running on processors that do not.
#include <cstddef>

namespace zt1 {

void map_pixel_row_sse2(const float* table, const float* in, float* out, std::size_t count);
void map_pixel_row_avx2(const float* table, const float* in, float* out, std::size_t count);

}  // namespace zt1
