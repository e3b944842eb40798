// Host RGBA rows to ARGB colours and back with AVX2, two pixels per register:
// lane by lane the operations of the SSE2 and scalar conversions, in their
// order. Compiled with -mavx2 and without FMA.
#include "ofx_plugins/ofx_row_conversion_kernels.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace zt1 {
namespace {

// _mm256_permute_ps shuffles within each 128-bit half, so each half reorders its own pixel exactly
// as the SSE2 shuffle does.
inline __m256 rgba_to_argb(__m256 v) { return _mm256_permute_ps(v, _MM_SHUFFLE(2, 1, 0, 3)); }
inline __m256 argb_to_rgba(__m256 v) { return _mm256_permute_ps(v, _MM_SHUFFLE(0, 3, 2, 1)); }

// NaN to 0, then std::clamp(v, 0, 1): max(0, v), min(1, .), in that order.
inline __m256 clamped(__m256 v)
{
    v = _mm256_and_ps(v, _mm256_cmp_ps(v, v, _CMP_ORD_Q));
    return _mm256_min_ps(_mm256_set1_ps(1.0f), _mm256_max_ps(_mm256_setzero_ps(), v));
}

// Nearest step of v * top within 0..top, halves away from zero.
inline __m256i quantised(__m256 v, __m256 top)
{
    __m256 s = _mm256_mul_ps(v, top);
    s = _mm256_min_ps(_mm256_max_ps(s, _mm256_setzero_ps()), top);
    const __m256i step = _mm256_cvttps_epi32(s);
    const __m256 up = _mm256_cmp_ps(_mm256_sub_ps(s, _mm256_cvtepi32_ps(step)), _mm256_set1_ps(0.5f), _CMP_GE_OQ);
    // Truncation, then an all-ones mask (-1) where the fraction is at least 0.5; subtracting the
    // mask rounds up, so 65534.5 gives 65535.
    return _mm256_sub_epi32(step, _mm256_castps_si256(up));
}

inline __m256 two_as_rgba(const float* argb) { return argb_to_rgba(_mm256_loadu_ps(argb)); }

inline void store_two(float* to, __m256i components, __m256 top)
{
    // Widened integer components divided by top become floats in 0..1, e.g. 255 / 255 = 1.0, then
    // are reordered to ARGB for two colours.
    _mm256_storeu_ps(to, rgba_to_argb(_mm256_div_ps(_mm256_cvtepi32_ps(components), top)));
}

}  // namespace

std::size_t ofx_read_float_avx2(const unsigned char* from, float* to, std::size_t count)
{
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2)
        _mm256_storeu_ps(to + 4 * i,
                         rgba_to_argb(clamped(_mm256_loadu_ps(reinterpret_cast<const float*>(from + 16 * i)))));
    // Two 16-byte pixels per step and i stays even, so a row of 5 returns 4 and the caller
    // converts the last pixel.
    return i;
}

std::size_t ofx_read_short_avx2(const unsigned char* from, float* to, std::size_t count)
{
    const __m256 top = _mm256_set1_ps(65535.0f);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const unsigned char* p = from + 8 * i;
        // Each 16-byte load holds two pixels; zero-extending their eight components to 32 bits
        // keeps 65535 positive.
        store_two(to + 4 * i, _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))), top);
        store_two(to + 4 * i + 8, _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16))),
                  top);
    }
    return i;
}

std::size_t ofx_read_byte_avx2(const unsigned char* from, float* to, std::size_t count)
{
    const __m256 top = _mm256_set1_ps(255.0f);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (int k = 0; k < 4; ++k) {
            // Each 8-byte load holds two pixels, so four loads cover the eight pixels of a step;
            // fewer than eight left over are returned to the caller.
            const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + 4 * i + 8 * k));
            store_two(to + 4 * i + 8 * k, _mm256_cvtepu8_epi32(eight), top);
        }
    return i;
}

std::size_t ofx_write_float_avx2(const float* from, unsigned char* to, std::size_t count)
{
    std::size_t i = 0;
    // Reorder only: floats are written unclamped, as in the scalar path.
    for (; i + 2 <= count; i += 2) _mm256_storeu_ps(reinterpret_cast<float*>(to + 16 * i), two_as_rgba(from + 4 * i));
    return i;
}

std::size_t ofx_write_short_avx2(const float* from, unsigned char* to, std::size_t count)
{
    const __m256 top = _mm256_set1_ps(65535.0f);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        // The pack works within each half: pixels come out 0, 2, 1, 3.
        const __m256i words = _mm256_packus_epi32(quantised(two_as_rgba(from + 4 * i), top),
                                                  quantised(two_as_rgba(from + 4 * i + 8), top));
        // Quadword k holds one pixel; the shuffle takes quadwords 0, 2, 1, 3, which restores
        // pixels 0, 1, 2, 3.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 8 * i),
                            _mm256_permute4x64_epi64(words, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    return i;
}

std::size_t ofx_write_byte_avx2(const float* from, unsigned char* to, std::size_t count)
{
    const __m256 top = _mm256_set1_ps(255.0f);
    // The packs leave pixels in dwords 0, 2, 4, 6, 1, 3, 5, 7; taking dword order[k] for each k
    // puts them back as 0 to 7.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const float* p = from + 4 * i;
        const __m256i low = _mm256_packus_epi32(quantised(two_as_rgba(p), top), quantised(two_as_rgba(p + 8), top));
        const __m256i high =
            _mm256_packus_epi32(quantised(two_as_rgba(p + 16), top), quantised(two_as_rgba(p + 24), top));
        // Pixels 0, 2, 4, 6 in the low half and 1, 3, 5, 7 in the high one.
        const __m256i bytes = _mm256_packus_epi16(low, high);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 4 * i), _mm256_permutevar8x32_epi32(bytes, order));
    }
    return i;
}

}  // namespace zt1

#endif
