// Turning a theme, a wheel position and three modifiers into one table.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/simd_level.h"
#include "theme/hcl_conversion.h"
#include "theme/lumivex_theme_v1.h"
#include "theme/simd_floats_sse2.h"
#include "theme/theme_modifier_kernels.h"
#include "theme/theme_modifiers_simd.h"

namespace zt1 {

namespace {

float clamp_unit(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

const lut_argb<32>& process_identity()
{
    static const lut_argb<32> identity(lut_init_identity);
    return identity;
}

// Hue, chroma and lightness of every identity entry, one array each so a
// vector of entries loads at once; the identity never changes, so one
// conversion per process is enough.
struct identity_hcl {
    std::vector<float> h, h360, c, l;  // h360 is h + 360, rounded as the formula rounds it
};

const identity_hcl& process_identity_hcl()
{
    static const identity_hcl cache = [] {
        const lut_argb<32>& identity = process_identity();
        const std::size_t n = identity.size();
        identity_hcl v{std::vector<float>(n), std::vector<float>(n), std::vector<float>(n), std::vector<float>(n)};
        for (std::size_t i = 0; i < n; ++i) {
            rgb_to_hcl(identity[i].r, identity[i].g, identity[i].b, v.h[i], v.c[i], v.l[i]);
            v.h360[i] = v.h[i] + 360.0f;
        }
        return v;
    }();
    return cache;
}

// fmodf(x, 360) with the same bits for -360 < x < 1440, where the hue
// arguments nearly always lie. fmodf is exact: below 360 it returns x itself
// (-0 included), and for k * 360 <= x < (k + 1) * 360, k = 1..3, x - k * 360
// is exact because x lies within a factor of two of k * 360. Anything else,
// NaN included, goes to fmodf.
inline bool mod360_in_range(float x) { return x > -360.0f && x < 1440.0f; }

inline float mod360(float x)
{
    if (!mod360_in_range(x)) return std::fmod(x, 360.0f);
    if (x < 360.0f) return x;
    if (x < 720.0f) return x - 360.0f;
    return x < 1080.0f ? x - 720.0f : x - 1080.0f;
}

// One entry of the modifiers, the reference for the vector paths.
void modify_entry(argb_color& cell, const identity_hcl& ids, std::size_t i, float hue, float chroma, float luminance)
{
    float h, s, l;
    rgb_to_hcl(cell.r, cell.g, cell.b, h, s, l);
    const float s2 = clamp_unit((s - ids.c[i]) * chroma + ids.c[i]);
    const float l2 = clamp_unit((l - ids.l[i]) * luminance + ids.l[i]);
    // Scale the hue offset along the shorter way round; a tie goes forward.
    const float hi360 = ids.h360[i];
    const float fwd = mod360((h + 360.0f) - ids.h[i]);
    const float bwd = mod360(hi360 - h);
    const float h2 = bwd >= fwd ? mod360(fwd * hue + hi360) : mod360(hi360 - bwd * hue);
    hcl_to_rgb(h2, s2, l2, cell.r, cell.g, cell.b);
}

}  // namespace

void lumivex_theme_v1::apply_theme(lut_argb<32>& table, float angle, float strength, float hue, float chroma,
                                   float luminance) const
{
    if (!is_self_consistent()) return;
    apply_theme_luts(table, angle, strength);
    apply_theme_modifiers(table, hue, chroma, luminance);
    if (post_processing_lut) table.apply_lut(*post_processing_lut, 1.0f);
}

void lumivex_theme_v1::apply_theme_luts(lut_argb<32>& table, float angle, float strength) const
{
    if (anchors.empty()) return;
    const tAnchorLut exact = get_exact_fit_if_exists_by_angle(angle);
    if (exact.lut) {
        table.add_weighted_difference(*exact.lut, strength, true);
        return;
    }
    const auto [lo, up] = get_neighbor_luts_by_angle(angle);
    const float span = std::fmod((up.angle + 360.0f) - lo.angle, 360.0f);
    if (span == 0.0f) {
        // Both neighbours at one angle (one anchor, duplicates, 0 and 360):
        // the weights would be 0/0, so the lower one stands alone.
        if (lo.lut) table.add_weighted_difference(*lo.lut, strength, true);
        return;
    }
    const float dlo = std::fmod((angle + 360.0f) - lo.angle, 360.0f);
    const float wlo = (span - dlo) / span * strength;
    const float dup = std::fmod((up.angle + 360.0f) - angle, 360.0f);
    const float wup = (span - dup) / span * strength;
    if (lo.lut) table.add_weighted_difference(*lo.lut, wlo, true);
    if (up.lut) table.add_weighted_difference(*up.lut, wup, true);
}

void lumivex_theme_v1::apply_theme_modifiers(lut_argb<32>& table, float hue, float chroma, float luminance) const
{
    const identity_hcl& ids = process_identity_hcl();
    float* cells = &table[0].a;
    const std::size_t n = table.size();
    std::size_t i = 0;
#if defined(LUMIVEX_AVX2_KERNELS)
    if (active_simd() == simd_level::avx2) {
        std::uint8_t needs_fmod[lut_argb<32>::entry_count / 8];
        i = modify_entries_avx2(cells, ids.h.data(), ids.h360.data(), ids.c.data(), ids.l.data(), n, hue, chroma,
                                luminance, needs_fmod);
        for (std::size_t block = 0; block < i / 8; ++block)
            if (needs_fmod[block])
                for (std::size_t k = block * 8; k < block * 8 + 8; ++k)
                    modify_entry(table[k], ids, k, hue, chroma, luminance);
    }
#endif
#if defined(__SSE2__)
    const identity_hcl_view view{ids.h.data(), ids.h360.data(), ids.c.data(), ids.l.data()};
    const __m128 vh = _mm_set1_ps(hue), vc = _mm_set1_ps(chroma), vl = _mm_set1_ps(luminance);
    for (; i + 4 <= n; i += 4)
        if (!modify_entries_v<sse2_floats>(cells + 4 * i, view, i, vh, vc, vl))
            for (std::size_t k = i; k < i + 4; ++k) modify_entry(table[k], ids, k, hue, chroma, luminance);
#endif
    for (; i < n; ++i) modify_entry(table[i], ids, i, hue, chroma, luminance);
}

void lumivex_theme_v1::apply_post_processing(lut_argb<32>& table) const
{
    if (post_processing_lut) table.apply_lut(*post_processing_lut, 1.0f);
}

}  // namespace zt1
