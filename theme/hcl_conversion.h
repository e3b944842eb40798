/*
 * Converts colours between RGB and a hue/saturation/lightness triple with channels in 0..1 and hue
 * in degrees. rgb_to_hcl derives lightness from the extreme channels, saturation from their spread
 * and hue from which channel leads; hcl_to_rgb rebuilds each channel from the hue shifted by a
 * third of a turn.
 */
#pragma once
// The HSL conversions of the theme model, inline so the table rebuild runs
// them without a call per entry; lumivex_theme_v1::rgb2hcl/hcl2rgb forward here.

#include <algorithm>

namespace zt1 {

inline float hcl_clamp_unit(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

inline float hcl_hue_channel(float p, float q, float t)
{
    if (t < 0.0f) t += 1.0f;
    if (t > 1.0f) t -= 1.0f;
    if (t < 0.16666667f) return (q - p) * 6.0f * t + p;
    if (t < 0.5f) return q;
    if (t < 0.6666667f) return (q - p) * (0.6666667f - t) * 6.0f + p;
    return p;
}

inline void rgb_to_hcl(float r, float g, float b, float& h, float& c, float& l)
{
    const float mx = std::max(std::max(r, g), b);
    const float mn = std::min(std::min(r, g), b);
    l = (mx + mn) * 0.5f;
    if (mx == mn) {
        h = 0.0f;
        c = 0.0f;
        return;
    }
    const float d = mx - mn;
    c = l > 0.5f ? d / ((2.0f - mx) - mn) : d / (mx + mn);
    float sector;
    if (r == mx)
        sector = b > g ? (g - b) / d + 6.0f : (g - b) / d;
    else if (g == mx)
        sector = (b - r) / d + 2.0f;
    else
        sector = (r - g) / d + 4.0f;
    // Example: (1, 0.5, 0) gives mx 1, mn 0, l 0.5 and d 1; l is not above 0.5, so c is 1 / 1 = 1,
    // and red leads with blue not above green, so the sector is 0.5 and h is 30.
    h = (sector / 6.0f) * 360.0f;
}

inline void hcl_to_rgb(float h, float c, float l, float& r, float& g, float& b)
{
    if (c == 0.0f) {
        r = g = b = l;
    } else {
        const float q = l < 0.5f ? (c + 1.0f) * l : (c + l) - c * l;
        const float p = (l + l) - q;
        const float t0 = h / 360.0f;
        r = hcl_hue_channel(p, q, t0 + 0.33333334f);
        g = hcl_hue_channel(p, q, t0);
        b = hcl_hue_channel(p, q, t0 - 0.33333334f);
    }
    r = hcl_clamp_unit(r);
    g = hcl_clamp_unit(g);
    b = hcl_clamp_unit(b);
}

}  // namespace zt1
