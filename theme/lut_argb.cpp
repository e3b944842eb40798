#include "theme/lut_argb.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace zt1 {

void throw_lut_lookup_out_of_range()
{
    throw std::out_of_range("lut_argb::lookup: colour coordinate outside the table");
}

namespace {

// max with 0 first, then min with 1: a NaN channel stays NaN.
float clamp_unit(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

}  // namespace

template <std::size_t EDGE>
lut_argb<EDGE>::lut_argb(lut_init_kind kind) : entries_(entry_count)
{
    switch (kind) {
    case lut_init_identity: reset_to_identity(); break;
    case lut_init_black: std::fill(entries_.begin(), entries_.end(), argb_color{1.0f, 0.0f, 0.0f, 0.0f}); break;
    case lut_init_white: std::fill(entries_.begin(), entries_.end(), argb_color{1.0f, 1.0f, 1.0f, 1.0f}); break;
    default: break;  // entries stay (0, 0, 0, 0)
    }
}

template <std::size_t EDGE>
void lut_argb<EDGE>::reset_to_identity()
{
    // Through a 16-bit level with a running single-precision sum, so the top
    // value is 0.99999964 rather than 1.
    std::array<float, EDGE> ramp{};
    const float step = 65535.0f / static_cast<float>(EDGE - 1);
    float sum = 0.0f;
    for (std::size_t k = 0; k < EDGE; ++k) {
        ramp[k] = std::min(std::max(sum, 0.0f), 65535.0f) * (1.0f / 65535.0f);
        sum += step;
    }
    for (std::size_t r = 0; r < EDGE; ++r)
        for (std::size_t g = 0; g < EDGE; ++g)
            for (std::size_t b = 0; b < EDGE; ++b) entries_[index(r, g, b)] = {1.0f, ramp[r], ramp[g], ramp[b]};
}

template <std::size_t EDGE>
void lut_argb<EDGE>::add_weighted_difference(const lut_argb& other, float weight, bool clamp)
{
    // k / n per axis once, not three divisions per entry.
    std::array<float, EDGE> level{};
    const float n = static_cast<float>(EDGE - 1);
    for (std::size_t k = 0; k < EDGE; ++k) level[k] = static_cast<float>(k) / n;
#if defined(__SSE2__)
    // Lane by lane the same operations; max_ps(0, v) then min_ps(1, .) is
    // clamp_unit, NaN included.
    // The exact identity of entry (r, g, b) as the bits of (1, r, g, 0) or
    // (0, 0, 0, b): the lanes are disjoint, +0 elsewhere.
    __m128 blue[EDGE];
    for (std::size_t b = 0; b < EDGE; ++b) blue[b] = _mm_setr_ps(0.0f, 0.0f, 0.0f, level[b]);
    const __m128 w = _mm_set1_ps(weight), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    for (std::size_t r = 0; r < EDGE; ++r)
        for (std::size_t g = 0; g < EDGE; ++g) {
            const std::size_t row = index(r, g, 0);
            const __m128 red_green = _mm_setr_ps(1.0f, level[r], level[g], 0.0f);
            for (std::size_t b = 0; b < EDGE; ++b) {
                const __m128 id = _mm_or_ps(red_green, blue[b]);
                __m128 e = _mm_add_ps(_mm_loadu_ps(&entries_[row + b].a),
                                      _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&other.entries_[row + b].a), id), w));
                if (clamp) e = _mm_min_ps(one, _mm_max_ps(zero, e));
                _mm_storeu_ps(&entries_[row + b].a, e);
            }
        }
    return;
#endif
    for (std::size_t r = 0; r < EDGE; ++r)
        for (std::size_t g = 0; g < EDGE; ++g)
            for (std::size_t b = 0; b < EDGE; ++b) {
                const std::size_t i = index(r, g, b);
                const argb_color id{1.0f, level[r], level[g], level[b]};
                argb_color e = entries_[i] + (other.entries_[i] - id) * weight;
                if (clamp) e = {clamp_unit(e.a), clamp_unit(e.r), clamp_unit(e.g), clamp_unit(e.b)};
                entries_[i] = e;
            }
}

template <std::size_t EDGE>
void lut_argb<EDGE>::apply_lut(const lut_argb& other, float strength)
{
    if (strength == 0.0f) return;
    if (&other == this) {
        // Every new entry must see the old table.
        const lut_argb copy(*this);
        apply_lut(copy, strength);
        return;
    }
    if (strength == 1.0f) {
        for (argb_color& e : entries_) {
            const argb_color t = other.lookup(e);
            e.r = t.r;
            e.g = t.g;
            e.b = t.b;
        }
        return;
    }
    for (argb_color& e : entries_) {
        const argb_color t = other.lookup(e);
        e.r = e.r + (t.r - e.r) * strength;
        e.g = e.g + (t.g - e.g) * strength;
        e.b = e.b + (t.b - e.b) * strength;
    }
}

template class lut_argb<32>;

}  // namespace zt1
