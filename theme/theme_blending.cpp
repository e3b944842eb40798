// Turning a theme, a wheel position and three modifiers into one table.

#include <algorithm>
#include <cmath>
#include <vector>

#include "theme/hcl_conversion.h"
#include "theme/lumivex_theme_v1.h"

namespace zt1 {

namespace {

float clamp_unit(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

const lut_argb<32>& process_identity()
{
    static const lut_argb<32> identity(lut_init_identity);
    return identity;
}

// Hue, chroma and lightness of every identity entry; the identity never
// changes, so one conversion per process is enough.
struct identity_hcl {
    float h, h360, c, l;  // h360 is h + 360, rounded as the formula rounds it
};

const std::vector<identity_hcl>& process_identity_hcl()
{
    static const std::vector<identity_hcl> cache = [] {
        const lut_argb<32>& identity = process_identity();
        std::vector<identity_hcl> v(identity.size());
        for (std::size_t i = 0; i < identity.size(); ++i) {
            float h, c, l;
            lumivex_theme_v1::rgb2hcl(identity[i].r, identity[i].g, identity[i].b, h, c, l);
            v[i] = {h, h + 360.0f, c, l};
        }
        return v;
    }();
    return cache;
}

// fmodf(x, 360) with the same bits. fmodf is exact; for 0 <= x < 720 (-0
// included) the result is x or x - 360, and x - 360 is exact there (the
// operands lie within a factor of two). Anything else, NaN included, goes
// to fmodf.
inline float mod360(float x)
{
    if (x >= 0.0f && x < 720.0f) return x < 360.0f ? x : x - 360.0f;
    return std::fmod(x, 360.0f);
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
    const std::vector<identity_hcl>& ids = process_identity_hcl();
    for (std::size_t i = 0; i < table.size(); ++i) {
        argb_color& cell = table[i];
        const identity_hcl& id = ids[i];
        float h, s, l;
        rgb_to_hcl(cell.r, cell.g, cell.b, h, s, l);
        const float s2 = clamp_unit((s - id.c) * chroma + id.c);
        const float l2 = clamp_unit((l - id.l) * luminance + id.l);
        // Scale the hue offset along the shorter way round; a tie goes forward.
        const float fwd = mod360((h + 360.0f) - id.h);
        const float bwd = mod360(id.h360 - h);
        const float h2 = bwd >= fwd ? mod360(fwd * hue + id.h360) : mod360(id.h360 - bwd * hue);
        hcl_to_rgb(h2, s2, l2, cell.r, cell.g, cell.b);
    }
}

void lumivex_theme_v1::apply_post_processing(lut_argb<32>& table) const
{
    if (post_processing_lut) table.apply_lut(*post_processing_lut, 1.0f);
}

}  // namespace zt1
