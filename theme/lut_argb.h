#pragma once
// A fixed EDGE x EDGE x EDGE colour table, red slowest and blue fastest, with
// trilinear lookup. Only edge 32 is instantiated.

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/argb_color.h"

namespace zt1 {

enum lut_init_kind : std::int32_t {
    lut_init_identity = 0,
    lut_init_black = 1,
    lut_init_white = 2,
};

// Out of line so the per-pixel path stays small.
[[noreturn]] void throw_lut_lookup_out_of_range();

template <std::size_t EDGE>
class lut_argb {
public:
    static constexpr std::size_t edge = EDGE;
    static constexpr std::size_t entry_count = EDGE * EDGE * EDGE;

    explicit lut_argb(lut_init_kind kind);

    void reset_to_identity();

    // Trilinear: red, then green, then blue, every step (upper - lower) * f + lower
    // on all four floats. Alpha of the result is the input's alpha.
    argb_color lookup(const argb_color& in) const
    {
        int r0, r1, g0, g1, b0, b1;
        const float fr = axis(in.r, r0, r1);
        const float fg = axis(in.g, g0, g1);
        const float fb = axis(in.b, b0, b1);
        const argb_color* e = entries_.data();
        const std::size_t r0o = std::size_t(r0) * EDGE * EDGE, r1o = std::size_t(r1) * EDGE * EDGE;
        const std::size_t g0o = std::size_t(g0) * EDGE, g1o = std::size_t(g1) * EDGE;
#if defined(__SSE2__)
        // Separate multiply and add per lane: bit-identical to the scalar order.
        const auto load = [e](std::size_t i) { return _mm_loadu_ps(&e[i].a); };
        const auto lerp = [](__m128 lo, __m128 hi, __m128 f) {
            return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(hi, lo), f), lo);
        };
        const __m128 vr = _mm_set1_ps(fr), vg = _mm_set1_ps(fg), vb = _mm_set1_ps(fb);
        const __m128 c00 = lerp(load(r0o + g0o + b0), load(r1o + g0o + b0), vr);
        const __m128 c10 = lerp(load(r0o + g1o + b0), load(r1o + g1o + b0), vr);
        const __m128 c01 = lerp(load(r0o + g0o + b1), load(r1o + g0o + b1), vr);
        const __m128 c11 = lerp(load(r0o + g1o + b1), load(r1o + g1o + b1), vr);
        const __m128 c0 = lerp(c00, c10, vg);
        const __m128 c1 = lerp(c01, c11, vg);
        argb_color out;
        _mm_storeu_ps(&out.a, lerp(c0, c1, vb));
#else
        const auto lerp = [](const argb_color& lo, const argb_color& hi, float f) { return (hi - lo) * f + lo; };
        const argb_color c00 = lerp(e[r0o + g0o + b0], e[r1o + g0o + b0], fr);
        const argb_color c10 = lerp(e[r0o + g1o + b0], e[r1o + g1o + b0], fr);
        const argb_color c01 = lerp(e[r0o + g0o + b1], e[r1o + g0o + b1], fr);
        const argb_color c11 = lerp(e[r0o + g1o + b1], e[r1o + g1o + b1], fr);
        const argb_color c0 = lerp(c00, c10, fg);
        const argb_color c1 = lerp(c01, c11, fg);
        argb_color out = lerp(c0, c1, fb);
#endif
        out.a = in.a;
        return out;
    }

    // entry += (other[i] - exact identity) * weight, optionally clamped to [0, 1].
    void add_weighted_difference(const lut_argb& other, float weight, bool clamp);

    // Every entry's r, g, b through other, blended by strength; alpha untouched.
    void apply_lut(const lut_argb& other, float strength);

    static constexpr std::size_t index(std::size_t r, std::size_t g, std::size_t b)
    {
        return r * EDGE * EDGE + g * EDGE + b;
    }

    std::size_t size() const { return entries_.size(); }
    const std::vector<argb_color>& entries() const { return entries_; }
    argb_color& operator[](std::size_t i) { return entries_[i]; }
    const argb_color& operator[](std::size_t i) const { return entries_[i]; }
    argb_color& at(std::size_t i) { return entries_.at(i); }
    const argb_color& at(std::size_t i) const { return entries_.at(i); }

private:
    // Grid coordinate of one channel. Only x in (-1, EDGE) keeps both corner
    // indices on the grid; NaN and anything beyond would convert out of range.
    static float axis(float channel, int& i0, int& i1)
    {
        const float x = channel * static_cast<float>(EDGE - 1);
        if (!(x > -1.0f && x < static_cast<float>(EDGE))) throw_lut_lookup_out_of_range();
        i0 = static_cast<int>(x);
        i1 = i0 + 1 < int(EDGE) ? i0 + 1 : int(EDGE) - 1;
        return x - static_cast<float>(i0);
    }

    std::vector<argb_color> entries_;
};

extern template class lut_argb<32>;

}  // namespace zt1
