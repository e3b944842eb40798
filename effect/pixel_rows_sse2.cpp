// Rows through the table with SSE2, four pixels at a time: the clamp, the
// grid coordinates and the corner offsets of four pixels together, then the
// seven interpolations of each pixel in the table lookup's own order.
#include <cstdint>

#include "effect/pixel_row_groups.h"
#include "effect/pixel_row_kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>

namespace zt1 {
namespace {

constexpr std::int32_t entry_bytes = 16;
constexpr std::int32_t green_bytes = 33 * entry_bytes;
constexpr std::int32_t red_bytes = 32 * 33 * entry_bytes;

// Where four pixels lie in the table: the byte offset of the lower corner,
// the steps to the upper red and green corners (0 at the top index), the
// fractions and the output alpha.
struct corners4 {
    alignas(16) std::int32_t base[4], dr[4], dg[4];
    alignas(16) float fr[4], fg[4], fb[4], a[4];
};

inline __m128 lerp(__m128 lo, __m128 hi, __m128 t) { return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(hi, lo), t), lo); }

// maxps/minps return their second operand unless the comparison holds: NaN
// and values <= 0 give +0, values >= 1 give 1, as the pixel clamp does.
inline __m128i grid(__m128 v, __m128& fraction)
{
    const __m128 c = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128 x = _mm_mul_ps(c, _mm_set1_ps(31.0f));
    const __m128i i = _mm_cvttps_epi32(x);
    fraction = _mm_sub_ps(x, _mm_cvtepi32_ps(i));
    return i;
}

void locate(const float* in, corners4& k)
{
    __m128 a = _mm_loadu_ps(in), r = _mm_loadu_ps(in + 4), g = _mm_loadu_ps(in + 8), b = _mm_loadu_ps(in + 12);
    _MM_TRANSPOSE4_PS(a, r, g, b);
    __m128 fr, fg, fb;
    const __m128i ir = grid(r, fr), ig = grid(g, fg), ib = grid(b, fb);
    // r * 1056 + g * 33 + b entries, as bytes.
    const __m128i red = _mm_add_epi32(_mm_slli_epi32(ir, 10), _mm_slli_epi32(ir, 5));
    const __m128i green = _mm_add_epi32(_mm_slli_epi32(ig, 5), ig);
    const __m128i index = _mm_add_epi32(_mm_add_epi32(red, green), ib);
    _mm_store_si128(reinterpret_cast<__m128i*>(k.base), _mm_slli_epi32(index, 4));
    const __m128i top = _mm_set1_epi32(31);
    _mm_store_si128(reinterpret_cast<__m128i*>(k.dr),
                    _mm_and_si128(_mm_cmplt_epi32(ir, top), _mm_set1_epi32(red_bytes)));
    _mm_store_si128(reinterpret_cast<__m128i*>(k.dg),
                    _mm_and_si128(_mm_cmplt_epi32(ig, top), _mm_set1_epi32(green_bytes)));
    _mm_store_ps(k.fr, fr);
    _mm_store_ps(k.fg, fg);
    _mm_store_ps(k.fb, fb);
    // Alpha passes through, NaN as 0.
    _mm_store_ps(k.a, _mm_and_ps(a, _mm_cmpord_ps(a, a)));
}

inline __m128 entry(const char* at) { return _mm_loadu_ps(reinterpret_cast<const float*>(at)); }

inline void map_one(const char* table, const corners4& k, int i, float* out)
{
    const char* p = table + k.base[i];
    const char* q = p + k.dg[i];
    const std::ptrdiff_t dr = k.dr[i];
    const __m128 fr = _mm_set1_ps(k.fr[i]);
    const __m128 c00 = lerp(entry(p), entry(p + dr), fr);
    const __m128 c10 = lerp(entry(q), entry(q + dr), fr);
    const __m128 c01 = lerp(entry(p + entry_bytes), entry(p + dr + entry_bytes), fr);
    const __m128 c11 = lerp(entry(q + entry_bytes), entry(q + dr + entry_bytes), fr);
    const __m128 fg = _mm_set1_ps(k.fg[i]);
    const __m128 c0 = lerp(c00, c10, fg);
    const __m128 c1 = lerp(c01, c11, fg);
    const __m128 rgb = lerp(c0, c1, _mm_set1_ps(k.fb[i]));
    _mm_storeu_ps(out, _mm_move_ss(rgb, _mm_load_ss(&k.a[i])));
}

}  // namespace

void map_pixel_row_sse2(const float* table, const float* in, float* out, std::size_t count)
{
    const char* t = reinterpret_cast<const char*>(table);
    map_row_in_groups<4, corners4>(
        in, out, count, [](const float* pixels, corners4& k) { locate(pixels, k); },
        [t](const corners4& k, std::size_t j, float* to) { map_one(t, k, static_cast<int>(j), to); });
}

}  // namespace zt1

#endif
