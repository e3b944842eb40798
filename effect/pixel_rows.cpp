/*
 * Chooses the row kernel from the process's vector level: AVX2 when those kernels are built in and
 * active, otherwise SSE2.
 */
#include "effect/pixel_rows.h"

#include "effect/pixel_row_kernels.h"
#include "framework/simd_level.h"

#if defined(__SSE2__)

namespace zt1 {

void map_pixel_row(const pixel_row_table& table, const argb_color* in, argb_color* out, std::size_t count)
{
    // An empty row returns before in or out is touched.
    if (count == 0) return;
#if defined(LUMIVEX_AVX2_KERNELS)
    if (active_simd() == simd_level::avx2) return map_pixel_row_avx2(table.floats(), &in->a, &out->a, count);
#endif
    map_pixel_row_sse2(table.floats(), &in->a, &out->a, count);
}

}  // namespace zt1

#endif
