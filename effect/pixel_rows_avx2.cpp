// Rows through the table with AVX2, eight pixels at a time: the clamp, the
// grid coordinates and the corner offsets of eight pixels together, then per
// pixel the two blue neighbours of a corner in one 32-byte load, so the four
// red steps are two eight-float interpolations, the two green steps one, and
// the blue step a four-float one. Every lane does the table lookup's own
// operations in its order. Compiled with -mavx2 and without FMA.
#include <cstdint>

#include "effect/pixel_row_groups.h"
#include "effect/pixel_row_kernels.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace zt1 {
namespace {

constexpr std::int32_t entry_bytes = 16;
constexpr std::int32_t green_bytes = 33 * entry_bytes;
constexpr std::int32_t red_bytes = 32 * 33 * entry_bytes;

struct corners8 {
    alignas(32) std::int32_t base[8], dr[8], dg[8];
    alignas(32) float fr[8], fg[8], fb[8], a[8];
};

inline __m256 lerp8(__m256 lo, __m256 hi, __m256 t)
{
    return _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(hi, lo), t), lo);
}

inline __m128 lerp4(__m128 lo, __m128 hi, __m128 t) { return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(hi, lo), t), lo); }

// NaN and values <= 0 give +0, values >= 1 give 1, as the pixel clamp does.
inline __m256i grid(__m256 v, __m256& fraction)
{
    const __m256 c = _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
    const __m256 x = _mm256_mul_ps(c, _mm256_set1_ps(31.0f));
    const __m256i i = _mm256_cvttps_epi32(x);
    fraction = _mm256_sub_ps(x, _mm256_cvtepi32_ps(i));
    return i;
}

inline __m256 pixel_pair(const float* low, const float* high)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
}

void locate(const float* in, corners8& k)
{
    // Pixels i and i + 4 share a register, so the transpose keeps pixel order.
    const __m256 v0 = pixel_pair(in, in + 16), v1 = pixel_pair(in + 4, in + 20);
    const __m256 v2 = pixel_pair(in + 8, in + 24), v3 = pixel_pair(in + 12, in + 28);
    const __m256 t0 = _mm256_unpacklo_ps(v0, v1), t1 = _mm256_unpackhi_ps(v0, v1);
    const __m256 t2 = _mm256_unpacklo_ps(v2, v3), t3 = _mm256_unpackhi_ps(v2, v3);
    const __m256 a = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 r = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 g = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 b = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
    __m256 fr, fg, fb;
    const __m256i ir = grid(r, fr), ig = grid(g, fg), ib = grid(b, fb);
    // r * 1056 + g * 33 + b entries, as bytes.
    const __m256i red = _mm256_add_epi32(_mm256_slli_epi32(ir, 10), _mm256_slli_epi32(ir, 5));
    const __m256i green = _mm256_add_epi32(_mm256_slli_epi32(ig, 5), ig);
    const __m256i index = _mm256_add_epi32(_mm256_add_epi32(red, green), ib);
    _mm256_store_si256(reinterpret_cast<__m256i*>(k.base), _mm256_slli_epi32(index, 4));
    const __m256i top = _mm256_set1_epi32(31);
    _mm256_store_si256(reinterpret_cast<__m256i*>(k.dr),
                       _mm256_and_si256(_mm256_cmpgt_epi32(top, ir), _mm256_set1_epi32(red_bytes)));
    _mm256_store_si256(reinterpret_cast<__m256i*>(k.dg),
                       _mm256_and_si256(_mm256_cmpgt_epi32(top, ig), _mm256_set1_epi32(green_bytes)));
    _mm256_store_ps(k.fr, fr);
    _mm256_store_ps(k.fg, fg);
    _mm256_store_ps(k.fb, fb);
    // Alpha passes through, NaN as 0.
    _mm256_store_ps(k.a, _mm256_and_ps(a, _mm256_cmp_ps(a, a, _CMP_ORD_Q)));
}

inline __m256 entry_pair(const char* at) { return _mm256_loadu_ps(reinterpret_cast<const float*>(at)); }

inline void map_one(const char* table, const corners8& k, int i, float* out)
{
    const char* p = table + k.base[i];
    const char* q = p + k.dg[i];
    const std::ptrdiff_t dr = k.dr[i];
    const __m256 fr = _mm256_broadcast_ss(&k.fr[i]);
    // Low half at the lower blue index, high half at the upper one.
    const __m256 c_g0 = lerp8(entry_pair(p), entry_pair(p + dr), fr);
    const __m256 c_g1 = lerp8(entry_pair(q), entry_pair(q + dr), fr);
    const __m256 c = lerp8(c_g0, c_g1, _mm256_broadcast_ss(&k.fg[i]));
    const __m128 rgb = lerp4(_mm256_castps256_ps128(c), _mm256_extractf128_ps(c, 1), _mm_broadcast_ss(&k.fb[i]));
    _mm_storeu_ps(out, _mm_blend_ps(rgb, _mm_load_ss(&k.a[i]), 1));
}

}  // namespace

void map_pixel_row_avx2(const float* table, const float* in, float* out, std::size_t count)
{
    const char* t = reinterpret_cast<const char*>(table);
    map_row_in_groups<8, corners8>(
        in, out, count, [](const float* pixels, corners8& k) { locate(pixels, k); },
        [t](const corners8& k, std::size_t j, float* to) { map_one(t, k, static_cast<int>(j), to); });
}

}  // namespace zt1

#endif
