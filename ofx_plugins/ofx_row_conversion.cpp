/*
 * Provides the pixel codecs for host RGBA rows of 32-bit float, 16-bit and 8-bit components,
 * converting each row to and from the component's ARGB colours. Each read or write gives the row's
 * whole blocks to an AVX2 kernel when the processor runs at that level, then an SSE2 loop when
 * compiled in, then a scalar loop; the index i carries over between them so each pixel is
 * converted once. The vector paths repeat the scalar steps lane by lane. ofx_codec picks a codec
 * by bit depth and ofx_plane_of wraps an image view with it.
 */
#include "ofx_plugins/ofx_row_conversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/simd_level.h"
#include "ofx_plugins/ofx_row_conversion_kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zt1 {
namespace {

float clamped(float v)
{
    // NaN would index the colour table: it counts as black.
    if (v != v) v = 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

// Nearest step of v * top, halves away from zero, within 0..top: the
// fraction above the truncated step is exact, so no libm call is needed.
std::uint32_t quantised(float v, float top)
{
    float s = v * top;
    s = s > 0.0f ? s : 0.0f;  // NaN too
    s = s < top ? s : top;
    const auto step = static_cast<std::uint32_t>(s);
    // For v 0.5 and top 255: s is 127.5, step 127, and the fraction 0.5 rounds up to 128; v 2.0
    // saturates at 255.
    return step + (s - static_cast<float>(step) >= 0.5f ? 1u : 0u);
}

#if defined(__SSE2__)
// RGBA lanes to ARGB and back.
inline __m128 rgba_to_argb(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 1, 0, 3)); }
// argb_to_rgba puts lanes 1, 2, 3, 0 (r, g, b, a of an ARGB colour) into lanes 0 to 3;
// rgba_to_argb takes lanes 3, 0, 1, 2.
inline __m128 argb_to_rgba(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 3, 2, 1)); }

// std::clamp(v, 0, 1) is max(0, v) then min(1, .) with the operands in
// that order (maxps/minps return the second unless the comparison holds).
inline __m128 clamped4(__m128 v)
{
    // cmpord is all ones in ordered lanes and zero in NaN lanes, so the and turns NaN into +0.
    v = _mm_and_ps(v, _mm_cmpord_ps(v, v));
    return _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_setzero_ps(), v));
}

// Integer steps of four components: quantised() lane by lane.
inline __m128i quantised4(__m128 v, __m128 top)
{
    __m128 s = _mm_mul_ps(v, top);
    s = _mm_min_ps(_mm_max_ps(s, _mm_setzero_ps()), top);
    const __m128i step = _mm_cvttps_epi32(s);
    const __m128 up = _mm_cmpge_ps(_mm_sub_ps(s, _mm_cvtepi32_ps(step)), _mm_set1_ps(0.5f));
    // up is all ones (-1) where the fraction is at least 0.5, so subtracting it adds one: s 127.5
    // gives 127 - (-1) = 128.
    return _mm_sub_epi32(step, _mm_castps_si128(up));
}

// Loads four floats from c.a onward, so it relies on a, r, g and b lying next to each other in
// that order.
inline __m128 load_argb_as_rgba(const argb_color& c) { return argb_to_rgba(_mm_loadu_ps(&c.a)); }
#endif

// Where the processor has AVX2, its loop does the row's whole blocks.
template <class Kernel, class From, class To>
std::size_t wide_part(Kernel kernel, From from, To to, std::size_t count)
{
#if defined(LUMIVEX_AVX2_KERNELS)
    // The kernel reports how many pixels it did; without AVX2, or for an empty row, this returns 0
    // and the loops below start at the first pixel.
    if (count > 0 && active_simd() == simd_level::avx2) return kernel(from, to, count);
#else
    (void)kernel, (void)from, (void)to, (void)count;
#endif
    return 0;
}

void read_float(const unsigned char* from, argb_color* to, std::size_t count)
{
    std::size_t i = wide_part(ofx_read_float_avx2, from, reinterpret_cast<float*>(to), count);
#if defined(__SSE2__)
    // When SSE2 is compiled in this loop finishes the row, so the scalar loop below only runs in
    // builds without it.
    for (; i < count; ++i)
        _mm_storeu_ps(&to[i].a, rgba_to_argb(clamped4(_mm_loadu_ps(reinterpret_cast<const float*>(from + 16 * i)))));
#endif
    for (; i < count; ++i) {
        float c[4];
        std::memcpy(c, from + 16 * i, sizeof c);
        to[i] = {clamped(c[3]), clamped(c[0]), clamped(c[1]), clamped(c[2])};
    }
}

void read_short(const unsigned char* from, argb_color* to, std::size_t count)
{
    std::size_t i = wide_part(ofx_read_short_avx2, from, reinterpret_cast<float*>(to), count);
#if defined(__SSE2__)
    const __m128 top = _mm_set1_ps(65535.0f);
    // Two 8-byte pixels per load; an odd last pixel falls to the scalar loop, so a row of 5
    // without AVX2 does pixels 0 to 3 here and 4 below.
    for (; i + 2 <= count; i += 2) {
        const __m128i two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8 * i));
        const __m128i zero = _mm_setzero_si128();
        // Unpacking with zero widens each component without sign, so 65535 becomes 1.0 rather than
        // a negative value.
        _mm_storeu_ps(&to[i].a, rgba_to_argb(_mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(two, zero)), top)));
        _mm_storeu_ps(&to[i + 1].a, rgba_to_argb(_mm_div_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(two, zero)), top)));
    }
#endif
    for (; i < count; ++i) {
        std::uint16_t c[4];
        std::memcpy(c, from + 8 * i, sizeof c);
        const auto f = [](std::uint16_t s) { return static_cast<float>(s) / 65535.0f; };
        to[i] = {f(c[3]), f(c[0]), f(c[1]), f(c[2])};
    }
}

void read_byte(const unsigned char* from, argb_color* to, std::size_t count)
{
    std::size_t i = wide_part(ofx_read_byte_avx2, from, reinterpret_cast<float*>(to), count);
#if defined(__SSE2__)
    const __m128 top = _mm_set1_ps(255.0f);
    const __m128i zero = _mm_setzero_si128();
    // Four 4-byte pixels per load, widened bytes to words and words to 32 bits; up to three
    // leftover pixels go to the scalar loop.
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * i));
        const __m128i low = _mm_unpacklo_epi8(four, zero), high = _mm_unpackhi_epi8(four, zero);
        const __m128i words[4] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                                  _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
        for (int k = 0; k < 4; ++k)
            _mm_storeu_ps(&to[i + k].a, rgba_to_argb(_mm_div_ps(_mm_cvtepi32_ps(words[k]), top)));
    }
#endif
    for (; i < count; ++i) {
        const unsigned char* c = from + 4 * i;
        const auto f = [](unsigned char s) { return static_cast<float>(s) / 255.0f; };
        to[i] = {f(c[3]), f(c[0]), f(c[1]), f(c[2])};
    }
}

void write_float(const argb_color* from, unsigned char* to, std::size_t count)
{
    std::size_t i = wide_part(ofx_write_float_avx2, reinterpret_cast<const float*>(from), to, count);
#if defined(__SSE2__)
    for (; i < count; ++i) _mm_storeu_ps(reinterpret_cast<float*>(to + 16 * i), load_argb_as_rgba(from[i]));
#endif
    for (; i < count; ++i) {
        const float c[4] = {from[i].r, from[i].g, from[i].b, from[i].a};
        std::memcpy(to + 16 * i, c, sizeof c);
    }
}

void write_short(const argb_color* from, unsigned char* to, std::size_t count)
{
    std::size_t i = wide_part(ofx_write_short_avx2, reinterpret_cast<const float*>(from), to, count);
#if defined(__SSE2__)
    // Signed packing keeps 0..65535 once shifted by 32768.
    const __m128 top = _mm_set1_ps(65535.0f);
    // packs_epi32 saturates to signed 16 bits, so steps are shifted down by 32768 first and the
    // xor flips the top bit back: 65535 becomes 32767, packs to 0x7FFF and is stored as 0xFFFF; 0
    // becomes 0x8000 and is stored as 0.
    const __m128i half = _mm_set1_epi32(32768), sign = _mm_set1_epi16(static_cast<short>(0x8000));
    for (; i + 2 <= count; i += 2) {
        const __m128i a = _mm_sub_epi32(quantised4(load_argb_as_rgba(from[i]), top), half);
        const __m128i b = _mm_sub_epi32(quantised4(load_argb_as_rgba(from[i + 1]), top), half);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8 * i), _mm_xor_si128(_mm_packs_epi32(a, b), sign));
    }
#endif
    for (; i < count; ++i) {
        const std::uint16_t c[4] = {static_cast<std::uint16_t>(quantised(from[i].r, 65535.0f)),
                                    static_cast<std::uint16_t>(quantised(from[i].g, 65535.0f)),
                                    static_cast<std::uint16_t>(quantised(from[i].b, 65535.0f)),
                                    static_cast<std::uint16_t>(quantised(from[i].a, 65535.0f))};
        std::memcpy(to + 8 * i, c, sizeof c);
    }
}

void write_byte(const argb_color* from, unsigned char* to, std::size_t count)
{
    std::size_t i = wide_part(ofx_write_byte_avx2, reinterpret_cast<const float*>(from), to, count);
#if defined(__SSE2__)
    const __m128 top = _mm_set1_ps(255.0f);
    for (; i + 4 <= count; i += 4) {
        // Each step is within 0..255, so the signed pack to words and the unsigned pack to bytes
        // keep it; four pixels fill 16 bytes.
        const __m128i p01 = _mm_packs_epi32(quantised4(load_argb_as_rgba(from[i]), top),
                                            quantised4(load_argb_as_rgba(from[i + 1]), top));
        const __m128i p23 = _mm_packs_epi32(quantised4(load_argb_as_rgba(from[i + 2]), top),
                                            quantised4(load_argb_as_rgba(from[i + 3]), top));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * i), _mm_packus_epi16(p01, p23));
    }
#endif
    for (; i < count; ++i) {
        unsigned char* c = to + 4 * i;
        c[0] = static_cast<unsigned char>(quantised(from[i].r, 255.0f));
        c[1] = static_cast<unsigned char>(quantised(from[i].g, 255.0f));
        c[2] = static_cast<unsigned char>(quantised(from[i].b, 255.0f));
        c[3] = static_cast<unsigned char>(quantised(from[i].a, 255.0f));
    }
}

// The first field is the bytes per pixel: four components of 4, 2 or 1 bytes.
const pixel_codec float_codec{16, read_float, write_float};
const pixel_codec short_codec{8, read_short, write_short};
const pixel_codec byte_codec{4, read_byte, write_byte};

}  // namespace

const pixel_codec* ofx_codec(int bits)
{
    switch (bits) {
    case 32: return &float_codec;
    case 16: return &short_codec;
    case 8: return &byte_codec;
    default: return nullptr;
    }
}

pixel_plane ofx_plane_of(const ofx_image_view& view)
{
    pixel_plane plane;
    plane.data = view.data;
    plane.x1 = view.bounds.x1;
    plane.y1 = view.bounds.y1;
    plane.x2 = view.bounds.x2;
    plane.y2 = view.bounds.y2;
    plane.row_bytes = view.row_bytes;
    // An image without data gets no codec, like an unsupported depth.
    plane.codec = view.data ? ofx_codec(view.bits) : nullptr;
    return plane;
}

}  // namespace zt1
