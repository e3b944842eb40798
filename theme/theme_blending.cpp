// Turning a theme, a wheel position and three modifiers into one table.

#include <algorithm>
#include <cmath>

#include "theme/lumivex_theme_v1.h"

namespace zt1 {

namespace {

float clamp_unit(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

const lut_argb<32>& process_identity()
{
    static const lut_argb<32> identity(lut_init_identity);
    return identity;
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
    const lut_argb<32>& identity = process_identity();
    for (std::size_t i = 0; i < table.size(); ++i) {
        argb_color& cell = table[i];
        const argb_color& id = identity[i];
        float h, s, l, hi, si, li;
        rgb2hcl(cell.r, cell.g, cell.b, h, s, l);
        rgb2hcl(id.r, id.g, id.b, hi, si, li);
        const float s2 = clamp_unit((s - si) * chroma + si);
        const float l2 = clamp_unit((l - li) * luminance + li);
        // Scale the hue offset along the shorter way round; a tie goes forward.
        const float fwd = std::fmod((h + 360.0f) - hi, 360.0f);
        const float bwd = std::fmod((hi + 360.0f) - h, 360.0f);
        const float h2 = bwd >= fwd ? std::fmod(fwd * hue + (hi + 360.0f), 360.0f)
                                    : std::fmod((hi + 360.0f) - bwd * hue, 360.0f);
        hcl2rgb(h2, s2, l2, cell.r, cell.g, cell.b);
    }
}

void lumivex_theme_v1::apply_post_processing(lut_argb<32>& table) const
{
    if (post_processing_lut) table.apply_lut(*post_processing_lut, 1.0f);
}

}  // namespace zt1
