// Turning a theme, a wheel position and three modifiers into one table.

#include <algorithm>
#include <cmath>
#include <vector>

#include "theme/hcl_conversion.h"
#include "theme/hcl_conversion_sse.h"
#include "theme/lumivex_theme_v1.h"

namespace zt1 {

namespace {

float clamp_unit(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

const lut_argb<32>& process_identity()
{
    static const lut_argb<32> identity(lut_init_identity);
    return identity;
}

// Hue, chroma and lightness of every identity entry, one array each so four
// entries load at once; the identity never changes, so one conversion per
// process is enough.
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

// One entry of the modifiers, the reference for the four-wide path.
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

#if defined(__SSE2__)
// mod360 four lanes at a time: the range test, then the value in range.
inline __m128 mod360_in_range4(__m128 x)
{
    return _mm_and_ps(_mm_cmpgt_ps(x, _mm_set1_ps(-360.0f)), _mm_cmplt_ps(x, _mm_set1_ps(1440.0f)));
}

inline __m128 mod360_4(__m128 x)
{
    const __m128 above_1080 = hcl4_select(_mm_cmplt_ps(x, _mm_set1_ps(1080.0f)), _mm_sub_ps(x, _mm_set1_ps(720.0f)),
                                          _mm_sub_ps(x, _mm_set1_ps(1080.0f)));
    const __m128 above_360 = hcl4_select(_mm_cmplt_ps(x, _mm_set1_ps(720.0f)), _mm_sub_ps(x, _mm_set1_ps(360.0f)),
                                         above_1080);
    return hcl4_select(_mm_cmplt_ps(x, _mm_set1_ps(360.0f)), x, above_360);
}

// Entries i .. i + 3; false (nothing written) when a lane would need fmodf.
bool modify_four_entries(argb_color* cells, const identity_hcl& ids, std::size_t i, __m128 hue, __m128 chroma,
                         __m128 luminance)
{
    __m128 a = _mm_loadu_ps(&cells[0].a), r = _mm_loadu_ps(&cells[1].a), g = _mm_loadu_ps(&cells[2].a),
           b = _mm_loadu_ps(&cells[3].a);
    _MM_TRANSPOSE4_PS(a, r, g, b);
    __m128 h, s, l;
    rgb_to_hcl4(r, g, b, h, s, l);
    const __m128 hi = _mm_loadu_ps(&ids.h[i]), hi360 = _mm_loadu_ps(&ids.h360[i]);
    const __m128 si = _mm_loadu_ps(&ids.c[i]), li = _mm_loadu_ps(&ids.l[i]);
    const __m128 s2 = hcl4_clamp_unit(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(s, si), chroma), si));
    const __m128 l2 = hcl4_clamp_unit(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(l, li), luminance), li));
    const __m128 fwd_x = _mm_sub_ps(_mm_add_ps(h, _mm_set1_ps(360.0f)), hi);
    const __m128 bwd_x = _mm_sub_ps(hi360, h);
    __m128 exact = _mm_and_ps(mod360_in_range4(fwd_x), mod360_in_range4(bwd_x));
    const __m128 fwd = mod360_4(fwd_x), bwd = mod360_4(bwd_x);
    const __m128 h2_x = hcl4_select(_mm_cmpge_ps(bwd, fwd), _mm_add_ps(_mm_mul_ps(fwd, hue), hi360),
                                    _mm_sub_ps(hi360, _mm_mul_ps(bwd, hue)));
    exact = _mm_and_ps(exact, mod360_in_range4(h2_x));
    if (_mm_movemask_ps(exact) != 0xF) return false;
    hcl_to_rgb4(mod360_4(h2_x), s2, l2, r, g, b);
    _MM_TRANSPOSE4_PS(a, r, g, b);
    _mm_storeu_ps(&cells[0].a, a);
    _mm_storeu_ps(&cells[1].a, r);
    _mm_storeu_ps(&cells[2].a, g);
    _mm_storeu_ps(&cells[3].a, b);
    return true;
}
#endif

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
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 vh = _mm_set1_ps(hue), vc = _mm_set1_ps(chroma), vl = _mm_set1_ps(luminance);
    for (; i + 4 <= table.size(); i += 4)
        if (!modify_four_entries(&table[i], ids, i, vh, vc, vl))
            for (std::size_t k = i; k < i + 4; ++k) modify_entry(table[k], ids, k, hue, chroma, luminance);
#endif
    for (; i < table.size(); ++i) modify_entry(table[i], ids, i, hue, chroma, luminance);
}

void lumivex_theme_v1::apply_post_processing(lut_argb<32>& table) const
{
    if (post_processing_lut) table.apply_lut(*post_processing_lut, 1.0f);
}

}  // namespace zt1
