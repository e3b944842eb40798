#include "theme/lut_argb.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

#if defined(__SSE2__)
namespace {

// Four entries' own r, g, b as coordinates in `other`, replaced by its
// lookup, alpha kept: the grid coordinates of the four together, then each
// lookup's seven interpolations in its own order. False, with nothing
// written, when a coordinate lies where lookup would refuse it.
bool look_up_four(const lut_argb<32>& other, argb_color* cells)
{
    __m128 a = _mm_loadu_ps(&cells[0].a), r = _mm_loadu_ps(&cells[1].a), g = _mm_loadu_ps(&cells[2].a),
           b = _mm_loadu_ps(&cells[3].a);
    _MM_TRANSPOSE4_PS(a, r, g, b);
    const __m128 edge = _mm_set1_ps(31.0f), below = _mm_set1_ps(-1.0f), above = _mm_set1_ps(32.0f);
    const __m128 xr = _mm_mul_ps(r, edge), xg = _mm_mul_ps(g, edge), xb = _mm_mul_ps(b, edge);
    const auto on_grid = [&](__m128 x) { return _mm_and_ps(_mm_cmpgt_ps(x, below), _mm_cmplt_ps(x, above)); };
    if (_mm_movemask_ps(_mm_and_ps(on_grid(xr), _mm_and_ps(on_grid(xg), on_grid(xb)))) != 0xF) return false;
    const __m128i ir = _mm_cvttps_epi32(xr), ig = _mm_cvttps_epi32(xg), ib = _mm_cvttps_epi32(xb);
    alignas(16) float f[3][4];
    _mm_store_ps(f[0], _mm_sub_ps(xr, _mm_cvtepi32_ps(ir)));
    _mm_store_ps(f[1], _mm_sub_ps(xg, _mm_cvtepi32_ps(ig)));
    _mm_store_ps(f[2], _mm_sub_ps(xb, _mm_cvtepi32_ps(ib)));
    // Lower corner and the steps to the upper ones, in entries; no step at the top index.
    const __m128i top = _mm_set1_epi32(31);
    alignas(16) std::int32_t base[4], dr[4], dg[4], db[4];
    const __m128i index = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(ir, 10), _mm_slli_epi32(ig, 5)), ib);
    _mm_store_si128(reinterpret_cast<__m128i*>(base), index);
    _mm_store_si128(reinterpret_cast<__m128i*>(dr), _mm_and_si128(_mm_cmplt_epi32(ir, top), _mm_set1_epi32(1024)));
    _mm_store_si128(reinterpret_cast<__m128i*>(dg), _mm_and_si128(_mm_cmplt_epi32(ig, top), _mm_set1_epi32(32)));
    _mm_store_si128(reinterpret_cast<__m128i*>(db), _mm_and_si128(_mm_cmplt_epi32(ib, top), _mm_set1_epi32(1)));
    const argb_color* e = other.entries().data();
    const auto load = [&](std::ptrdiff_t k) { return _mm_loadu_ps(&e[k].a); };
    const auto lerp = [](__m128 lo, __m128 hi, __m128 t) { return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(hi, lo), t), lo); };
    for (int k = 0; k < 4; ++k) {
        const std::ptrdiff_t p = base[k], q = p + dg[k];
        const __m128 fr = _mm_set1_ps(f[0][k]);
        const __m128 c00 = lerp(load(p), load(p + dr[k]), fr);
        const __m128 c10 = lerp(load(q), load(q + dr[k]), fr);
        const __m128 c01 = lerp(load(p + db[k]), load(p + dr[k] + db[k]), fr);
        const __m128 c11 = lerp(load(q + db[k]), load(q + dr[k] + db[k]), fr);
        const __m128 fg = _mm_set1_ps(f[1][k]);
        const __m128 rgb = lerp(lerp(c00, c10, fg), lerp(c01, c11, fg), _mm_set1_ps(f[2][k]));
        _mm_storeu_ps(&cells[k].a, _mm_move_ss(rgb, _mm_load_ss(&cells[k].a)));
    }
    return true;
}

}  // namespace
#endif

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
        std::size_t i = 0;
#if defined(__SSE2__)
        if constexpr (EDGE == 32)
            for (; i + 4 <= entries_.size(); i += 4)
                if (!look_up_four(other, &entries_[i])) break;
#endif
        // The rest, and from a block with a coordinate off the grid on,
        // through lookup, which throws where it should.
        for (; i < entries_.size(); ++i) {
            argb_color& e = entries_[i];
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
