/*
 * Runs the conversions of theme/hcl_conversion.h on four colours per call when SSE2 is available.
 * Each function computes both sides of every scalar branch in all lanes, then hcl4_select keeps
 * per lane the value the scalar test would have picked. Lanes that the scalar code leaves early
 * are overwritten at the end, so a division by zero there never reaches the output.
 */
#pragma once
// Four-wide HSL conversions with the scalar ones' bits: only IEEE add, sub,
// mul, div, min, max and comparisons, in the same order, with every branch
// turned into a select. maxps/minps return the second operand unless their
// comparison holds, so std::max(a, b) is max_ps(b, a) and std::min(a, b) is
// min_ps(b, a), NaN included.

#if defined(__SSE2__)
#include <emmintrin.h>

namespace zt1 {

inline __m128 hcl4_select(__m128 mask, __m128 yes, __m128 no)
{
    // Bitwise blend: the mask must come from a comparison, with each lane all ones or all zeros,
    // or bits of both operands mix.
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

inline __m128 hcl4_clamp_unit(__m128 v)
{
    return _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_setzero_ps(), v));
}

inline void rgb_to_hcl4(__m128 r, __m128 g, __m128 b, __m128& h, __m128& c, __m128& l)
{
    const __m128 mx = _mm_max_ps(b, _mm_max_ps(g, r));
    const __m128 mn = _mm_min_ps(b, _mm_min_ps(g, r));
    l = _mm_mul_ps(_mm_add_ps(mx, mn), _mm_set1_ps(0.5f));
    const __m128 grey = _mm_cmpeq_ps(mx, mn);
    const __m128 d = _mm_sub_ps(mx, mn);
    const __m128 c_hi = _mm_div_ps(d, _mm_sub_ps(_mm_sub_ps(_mm_set1_ps(2.0f), mx), mn));
    const __m128 c_lo = _mm_div_ps(d, _mm_add_ps(mx, mn));
    const __m128 cc = hcl4_select(_mm_cmpgt_ps(l, _mm_set1_ps(0.5f)), c_hi, c_lo);
    const __m128 gb = _mm_div_ps(_mm_sub_ps(g, b), d);
    const __m128 s_r = hcl4_select(_mm_cmpgt_ps(b, g), _mm_add_ps(gb, _mm_set1_ps(6.0f)), gb);
    const __m128 s_g = _mm_add_ps(_mm_div_ps(_mm_sub_ps(b, r), d), _mm_set1_ps(2.0f));
    const __m128 s_b = _mm_add_ps(_mm_div_ps(_mm_sub_ps(r, g), d), _mm_set1_ps(4.0f));
    // The red test is outermost, so a lane where red equals the maximum takes the red sector even
    // when green ties, as in the scalar if/else order.
    const __m128 sector = hcl4_select(_mm_cmpeq_ps(r, mx), s_r, hcl4_select(_mm_cmpeq_ps(g, mx), s_g, s_b));
    const __m128 hh = _mm_mul_ps(_mm_div_ps(sector, _mm_set1_ps(6.0f)), _mm_set1_ps(360.0f));
    // Grey lanes have d of 0 and so NaN or infinite sectors and saturations; andnot with the grey
    // mask turns them into +0, the scalar result.
    h = _mm_andnot_ps(grey, hh);
    c = _mm_andnot_ps(grey, cc);
}

inline __m128 hcl4_hue_channel(__m128 p, __m128 q, __m128 t)
{
    t = hcl4_select(_mm_cmplt_ps(t, _mm_setzero_ps()), _mm_add_ps(t, _mm_set1_ps(1.0f)), t);
    t = hcl4_select(_mm_cmpgt_ps(t, _mm_set1_ps(1.0f)), _mm_sub_ps(t, _mm_set1_ps(1.0f)), t);
    const __m128 qp = _mm_sub_ps(q, p);
    const __m128 rise = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(qp, _mm_set1_ps(6.0f)), t), p);
    const __m128 fall =
        _mm_add_ps(_mm_mul_ps(_mm_mul_ps(qp, _mm_sub_ps(_mm_set1_ps(0.6666667f), t)), _mm_set1_ps(6.0f)), p);
    // Selects are applied from the last scalar test to the first, so the earliest test that holds
    // overwrites the later ones, matching the scalar early returns.
    __m128 v = hcl4_select(_mm_cmplt_ps(t, _mm_set1_ps(0.6666667f)), fall, p);
    v = hcl4_select(_mm_cmplt_ps(t, _mm_set1_ps(0.5f)), q, v);
    return hcl4_select(_mm_cmplt_ps(t, _mm_set1_ps(0.16666667f)), rise, v);
}

inline void hcl_to_rgb4(__m128 h, __m128 c, __m128 l, __m128& r, __m128& g, __m128& b)
{
    const __m128 q = hcl4_select(_mm_cmplt_ps(l, _mm_set1_ps(0.5f)), _mm_mul_ps(_mm_add_ps(c, _mm_set1_ps(1.0f)), l),
                                 _mm_sub_ps(_mm_add_ps(c, l), _mm_mul_ps(c, l)));
    const __m128 p = _mm_sub_ps(_mm_add_ps(l, l), q);
    const __m128 t0 = _mm_div_ps(h, _mm_set1_ps(360.0f));
    const __m128 grey = _mm_cmpeq_ps(c, _mm_setzero_ps());
    r = hcl4_clamp_unit(hcl4_select(grey, l, hcl4_hue_channel(p, q, _mm_add_ps(t0, _mm_set1_ps(0.33333334f)))));
    g = hcl4_clamp_unit(hcl4_select(grey, l, hcl4_hue_channel(p, q, t0)));
    b = hcl4_clamp_unit(hcl4_select(grey, l, hcl4_hue_channel(p, q, _mm_sub_ps(t0, _mm_set1_ps(0.33333334f)))));
}

}  // namespace zt1

#endif
