#pragma once
// Four floats at a time with SSE2, in the shape the vector colour code is
// written against (theme/hcl_conversion_simd.h). max and min keep the
// instructions' rule: the second operand unless the comparison holds, so
// std::max(a, b) is max(b, a) and std::min(a, b) is min(b, a), NaN included.
//
// Internal linkage on purpose: each instruction set's file gets a copy of
// its own, compiled for that set, and no other file can be handed it.
#if defined(__SSE2__)
#include <cstddef>

#include <emmintrin.h>

namespace zt1 {
namespace {

struct sse2_floats {
    using v = __m128;
    static constexpr std::size_t width = 4;

    static v set1(float x) { return _mm_set1_ps(x); }
    static v zero() { return _mm_setzero_ps(); }
    static v load(const float* p) { return _mm_loadu_ps(p); }
    static v add(v a, v b) { return _mm_add_ps(a, b); }
    static v sub(v a, v b) { return _mm_sub_ps(a, b); }
    static v mul(v a, v b) { return _mm_mul_ps(a, b); }
    static v div(v a, v b) { return _mm_div_ps(a, b); }
    static v max(v a, v b) { return _mm_max_ps(a, b); }
    static v min(v a, v b) { return _mm_min_ps(a, b); }
    static v lt(v a, v b) { return _mm_cmplt_ps(a, b); }
    static v gt(v a, v b) { return _mm_cmpgt_ps(a, b); }
    static v ge(v a, v b) { return _mm_cmpge_ps(a, b); }
    static v eq(v a, v b) { return _mm_cmpeq_ps(a, b); }
    static v both(v a, v b) { return _mm_and_ps(a, b); }
    // Lanes of x where mask is clear, +0 elsewhere.
    static v unless(v mask, v x) { return _mm_andnot_ps(mask, x); }
    static v select(v mask, v yes, v no) { return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no)); }
    static bool all(v mask) { return _mm_movemask_ps(mask) == 0xF; }

    // `width` entries of four floats a, r, g, b, one vector per channel.
    static void load_entries(const float* cells, v& a, v& r, v& g, v& b)
    {
        a = _mm_loadu_ps(cells);
        r = _mm_loadu_ps(cells + 4);
        g = _mm_loadu_ps(cells + 8);
        b = _mm_loadu_ps(cells + 12);
        _MM_TRANSPOSE4_PS(a, r, g, b);
    }
    static void store_entries(float* cells, v a, v r, v g, v b)
    {
        _MM_TRANSPOSE4_PS(a, r, g, b);
        _mm_storeu_ps(cells, a);
        _mm_storeu_ps(cells + 4, r);
        _mm_storeu_ps(cells + 8, g);
        _mm_storeu_ps(cells + 12, b);
    }
};

}  // namespace
}  // namespace zt1

#endif
