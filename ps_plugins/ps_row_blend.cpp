/*
 * Blends a row of mapped colours into the source through the per-component selection mask, with an
 * SSE2 path and a scalar path doing the same arithmetic.
 */
#include "ps_plugins/ps_row_blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zt1 {

void ps_blend_row(const argb_color* source, const argb_color* mapped, const argb_color* mask, argb_color* result,
                  std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
#if defined(__SSE2__)
        // The four components at once, each in the scalar order.
        const __m128 in = _mm_loadu_ps(&source[i].a);
        // Each load reads four floats from a onward as one pixel's a, r, g, b; both inputs are
        // loaded before the store, which is why result may be mapped.
        const __m128 out = _mm_loadu_ps(&mapped[i].a);
        _mm_storeu_ps(&result[i].a, _mm_add_ps(in, _mm_mul_ps(_mm_sub_ps(out, in), _mm_loadu_ps(&mask[i].a))));
#else
        const argb_color& s = source[i];
        const argb_color& o = mapped[i];
        const argb_color& m = mask[i];
        // Example: source 0.2, mapped 0.6, mask 0.5 give 0.2 + 0.4 x 0.5 = 0.4; mask 0 keeps the
        // source and mask 1 takes the mapped value.
        result[i] = {s.a + (o.a - s.a) * m.a, s.r + (o.r - s.r) * m.r, s.g + (o.g - s.g) * m.g,
                     s.b + (o.b - s.b) * m.b};
#endif
    }
}

}  // namespace zt1
