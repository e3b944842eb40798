#pragma once
// The per-pixel mapping of the effect: NaN channels become 0 and r, g, b are
// clamped to [0, 1] (float hosts hand over NaN and out-of-range values), then
// the trilinear lookup of lut_argb<32> in its exact order of operations. The
// clamp keeps every coordinate on the grid, so the range check is not needed.

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/argb_color.h"
#include "theme/lut_argb.h"

namespace zt1 {

// NaN and values <= 0 give +0; values >= 1 give 1.
inline float clamp_pixel_channel(float v)
{
    v = v > 0.0f ? v : 0.0f;
    return v < 1.0f ? v : 1.0f;
}

inline float sanitize_pixel_alpha(float a) { return a == a ? a : 0.0f; }

inline argb_color clamp_pixel(const argb_color& in)
{
    return {sanitize_pixel_alpha(in.a), clamp_pixel_channel(in.r), clamp_pixel_channel(in.g),
            clamp_pixel_channel(in.b)};
}

// Same bits as table.lookup(clamp_pixel(in)); never throws.
inline argb_color lookup_clamped_pixel(const lut_argb<32>& table, const argb_color& in)
{
#if defined(__SSE2__)
    const argb_color* e = table.entries().data();
    // Four scalar loads: callers fill the pixel one float at a time, and one
    // 16-byte load of four fresh 4-byte stores stalls on store forwarding.
    const __m128 ar = _mm_unpacklo_ps(_mm_load_ss(&in.a), _mm_load_ss(&in.r));
    const __m128 gb = _mm_unpacklo_ps(_mm_load_ss(&in.g), _mm_load_ss(&in.b));
    const __m128 v = _mm_movelh_ps(ar, gb);
    // maxps/minps return the second operand unless the comparison holds, which
    // gives exactly clamp_pixel_channel, NaN included.
    const __m128 c = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128 x = _mm_mul_ps(c, _mm_set1_ps(31.0f));
    const __m128i i0 = _mm_cvttps_epi32(x);
    const __m128 f = _mm_sub_ps(x, _mm_cvtepi32_ps(i0));
    // The lower corner's index in scalar registers; the upper corner is one
    // step further on each axis except at the top index.
    alignas(16) std::int32_t index[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(index), i0);
    const std::int32_t r = index[1], g = index[2], b = index[3];
    const argb_color* p000 = e + ((r << 10) + (g << 5) + b);
    const std::ptrdiff_t dr = r < 31 ? 1024 : 0, dg = g < 31 ? 32 : 0, db = b < 31 ? 1 : 0;
    const argb_color* p010 = p000 + dg;

    const auto load = [](const argb_color* q) { return _mm_loadu_ps(&q->a); };
    const auto lerp = [](__m128 l, __m128 h, __m128 t) { return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(h, l), t), l); };
    const __m128 fr = _mm_shuffle_ps(f, f, 0x55), fg = _mm_shuffle_ps(f, f, 0xAA), fb = _mm_shuffle_ps(f, f, 0xFF);
    const __m128 c00 = lerp(load(p000), load(p000 + dr), fr);
    const __m128 c10 = lerp(load(p010), load(p010 + dr), fr);
    const __m128 c01 = lerp(load(p000 + db), load(p000 + dr + db), fr);
    const __m128 c11 = lerp(load(p010 + db), load(p010 + dr + db), fr);
    const __m128 c0 = lerp(c00, c10, fg);
    const __m128 c1 = lerp(c01, c11, fg);
    argb_color out;
    _mm_storeu_ps(&out.a, lerp(c0, c1, fb));
    out.a = sanitize_pixel_alpha(in.a);
    return out;
#else
    return table.lookup(clamp_pixel(in));
#endif
}

}  // namespace zt1
