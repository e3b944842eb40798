// The modifiers eight table entries at a time. Compiled with -mavx2 and
// without FMA; chosen at run time.
#include "theme/theme_modifier_kernels.h"

#if defined(__AVX2__)
#include "theme/simd_floats_avx2.h"
#include "theme/theme_modifiers_simd.h"

namespace zt1 {

std::size_t modify_entries_avx2(float* cells, const float* h, const float* h360, const float* c, const float* l,
                                std::size_t count, float hue, float chroma, float luminance, std::uint8_t* needs_fmod)
{
    const identity_hcl_view ids{h, h360, c, l};
    const __m256 vh = _mm256_set1_ps(hue), vc = _mm256_set1_ps(chroma), vl = _mm256_set1_ps(luminance);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        needs_fmod[i / 8] = modify_entries_v<avx2_floats>(cells + 4 * i, ids, i, vh, vc, vl) ? 0 : 1;
    return i;
}

}  // namespace zt1

#endif
