/*
 * Offers the vector colour kernels the same static operations as sse2_floats, over eight-lane
 * __m256 values. Most members wrap a single intrinsic. load_entries and store_entries convert
 * between eight consecutive entries of four floats (32 floats, a r g b each) and one vector per
 * channel, with lane j holding entry j. Without __AVX2__, the #if leaves this file empty.
 */
#pragma once
// Eight floats at a time with AVX2, the same shape as sse2_floats; only for
// files compiled with -mavx2 (and never with FMA). Internal linkage, as
// there: no other file can be handed this code.
#if defined(__AVX2__)
#include <cstddef>

#include <immintrin.h>

namespace zt1 {
namespace {

struct avx2_floats {
    using v = __m256;
    static constexpr std::size_t width = 8;

    static v set1(float x) { return _mm256_set1_ps(x); }
    static v zero() { return _mm256_setzero_ps(); }
    static v load(const float* p) { return _mm256_loadu_ps(p); }
    static v add(v a, v b) { return _mm256_add_ps(a, b); }
    static v sub(v a, v b) { return _mm256_sub_ps(a, b); }
    static v mul(v a, v b) { return _mm256_mul_ps(a, b); }
    static v div(v a, v b) { return _mm256_div_ps(a, b); }
    static v max(v a, v b) { return _mm256_max_ps(a, b); }
    static v min(v a, v b) { return _mm256_min_ps(a, b); }
    // The ordered predicates give false for a NaN lane, as _mm_cmplt_ps does. The EQ_OQ predicate
    // below does the same.
    static v lt(v a, v b) { return _mm256_cmp_ps(a, b, _CMP_LT_OS); }
    static v gt(v a, v b) { return _mm256_cmp_ps(a, b, _CMP_GT_OS); }
    static v ge(v a, v b) { return _mm256_cmp_ps(a, b, _CMP_GE_OS); }
    static v eq(v a, v b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
    static v both(v a, v b) { return _mm256_and_ps(a, b); }
    static v unless(v mask, v x) { return _mm256_andnot_ps(mask, x); }
    // blendv takes its second operand where the mask's sign bit is set. Since comparison masks are
    // all-ones or all-zero, this matches the and/andnot select of sse2_floats.
    static v select(v mask, v yes, v no) { return _mm256_blendv_ps(no, yes, mask); }
    // 0xFF means the sign bits of all eight lanes are set.
    static bool all(v mask) { return _mm256_movemask_ps(mask) == 0xFF; }

    // Entries k and k + 4 share a register, so the transpose keeps their order.
    static void load_entries(const float* cells, v& a, v& r, v& g, v& b)
    {
        // Each pair puts entry k in the low 128 bits and entry k + 4 in the high 128 bits. Entry k
        // starts at cells + 4k, so entry 4 starts at cells + 16.
        const v e04 = pair(cells, cells + 16), e15 = pair(cells + 4, cells + 20);
        const v e26 = pair(cells + 8, cells + 24), e37 = pair(cells + 12, cells + 28);
        // The unpacks work inside each 128-bit half: t0 = a0 a1 r0 r1 | a4 a5 r4 r5.
        const v t0 = _mm256_unpacklo_ps(e04, e15), t1 = _mm256_unpackhi_ps(e04, e15);
        const v t2 = _mm256_unpacklo_ps(e26, e37), t3 = _mm256_unpackhi_ps(e26, e37);
        // Taking the low pairs of t0 and t2 gives a0 a1 a2 a3 | a4 a5 a6 a7, so the lanes follow
        // the entry order.
        a = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
        r = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
        g = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
        b = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
    }
    static void store_entries(float* cells, v a, v r, v g, v b)
    {
        // This is the inverse of load_entries: each shuffle rebuilds entry k in its low half and
        // entry k + 4 in its high half, and unpair then writes the two halves back.
        const v t0 = _mm256_unpacklo_ps(a, r), t1 = _mm256_unpackhi_ps(a, r);
        const v t2 = _mm256_unpacklo_ps(g, b), t3 = _mm256_unpackhi_ps(g, b);
        unpair(_mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0)), cells, cells + 16);
        unpair(_mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2)), cells + 4, cells + 20);
        unpair(_mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0)), cells + 8, cells + 24);
        unpair(_mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2)), cells + 12, cells + 28);
    }

private:
    static v pair(const float* low, const float* high)
    {
        // The cast leaves the upper half undefined, and insertf128 then fills it with the high
        // entry.
        return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
    }
    static void unpair(v x, float* low, float* high)
    {
        _mm_storeu_ps(low, _mm256_castps256_ps128(x));
        _mm_storeu_ps(high, _mm256_extractf128_ps(x, 1));
    }
};

}  // namespace
}  // namespace zt1

#endif
