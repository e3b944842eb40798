// The table rebuild against a plain rendition of its formulas: every fast
// path must give the same bits. The plain rendition itself is held to values
// worked out apart from the code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/simd_level.h"
#include "tests/theme/theme_test_tables.h"
#include "theme/lumivex_theme_v1.h"

using namespace zt1;

namespace {

namespace ref {

// Clamps to [0, 1]. A NaN passes through unchanged, because both std::max and std::min return
// their first argument when a comparison with NaN is false.
float clamp_unit(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

// Gives one RGB channel from the HSL helper values p and q at hue position t (a fraction of a
// turn). A single wrap brings t into [0, 1] for inputs in (-1, 2). Then t rises linearly below
// 1/6, holds at q up to 1/2, falls until 2/3 and stays at p after that. For example, p = 0, q = 1,
// t = 0.1 gives 0.6.
float hue_channel(float p, float q, float t)
{
    if (t < 0.0f) t += 1.0f;
    if (t > 1.0f) t -= 1.0f;
    if (t < 0.16666667f) return (q - p) * 6.0f * t + p;
    if (t < 0.5f) return q;
    if (t < 0.6666667f) return (q - p) * (0.6666667f - t) * 6.0f + p;
    return p;
}

// Converts RGB to hue in degrees, saturation (c) and lightness (l). Red (1, 0, 0) gives mx 1, mn
// 0, l 0.5, c 1/1 = 1 and sector 0, so h = 0. Green (0, 1, 0) lands in sector 2, so h = 120.
void rgb2hcl(float r, float g, float b, float& h, float& c, float& l)
{
    const float mx = std::max(std::max(r, g), b);
    const float mn = std::min(std::min(r, g), b);
    l = (mx + mn) * 0.5f;
    // A grey has no defined hue, so h and c are both set to 0. apply_modifiers relies on this for
    // grid greys as well as cell greys.
    if (mx == mn) {
        h = 0.0f;
        c = 0.0f;
        return;
    }
    const float d = mx - mn;
    c = l > 0.5f ? d / ((2.0f - mx) - mn) : d / (mx + mn);
    float sector;
    // When red is the maximum and blue is above green, the sector would be negative, so 6 is
    // added. For (1, 0, 0.2) the sector is -0.2 + 6 = 5.8, which gives h = 348.
    if (r == mx)
        sector = b > g ? (g - b) / d + 6.0f : (g - b) / d;
    else if (g == mx)
        sector = (b - r) / d + 2.0f;
    else
        sector = (r - g) / d + 4.0f;
    h = (sector / 6.0f) * 360.0f;
}

// Inverts rgb2hcl. For h = 60, c = 1, l = 0.5: q = 1, p = 0 and t0 ≈ 1/6. That gives r ≈ 1, g = q
// = 1 and b = p = 0, which is yellow.
void hcl2rgb(float h, float c, float l, float& r, float& g, float& b)
{
    if (c == 0.0f) {
        r = g = b = l;
    } else {
        const float q = l < 0.5f ? (c + 1.0f) * l : (c + l) - c * l;
        const float p = (l + l) - q;
        const float t0 = h / 360.0f;
        r = hue_channel(p, q, t0 + 0.33333334f);
        g = hue_channel(p, q, t0);
        b = hue_channel(p, q, t0 - 0.33333334f);
    }
    // The clamp runs on the grey path too, so a lightness scaled past 1 ends as white.
    r = clamp_unit(r);
    g = clamp_unit(g);
    b = clamp_unit(b);
}

// Adds weight times the other table's offset from the identity grid to each cell, then clamps all
// four channels. Take grid index r = 31, whose identity value is 1.0, with other.r = 0.8 and
// weight 0.5: t.r drops by 0.1.
void add_weighted_difference(lut_argb<32>& t, const lut_argb<32>& other, float weight)
{
    for (std::size_t r = 0; r < 32; ++r)
        for (std::size_t g = 0; g < 32; ++g)
            for (std::size_t b = 0; b < 32; ++b) {
                const std::size_t i = lut_argb<32>::index(r, g, b);
                const argb_color id{1.0f, float(r) / 31.0f, float(g) / 31.0f, float(b) / 31.0f};
                argb_color e = t[i] + (other[i] - id) * weight;
                t[i] = {clamp_unit(e.a), clamp_unit(e.r), clamp_unit(e.g), clamp_unit(e.b)};
            }
}

// For each cell, compares the cell's hue, saturation and lightness with those of its grid colour.
// Each factor scales the cell's distance from the grid value: 1 keeps the cell and 0 gives the
// grid colour's value.
void apply_modifiers(lut_argb<32>& t, float hue, float chroma, float luminance)
{
    const lut_argb<32> identity(lut_init_identity);
    for (std::size_t i = 0; i < t.size(); ++i) {
        argb_color& cell = t[i];
        float h, s, l, hi, si, li;
        rgb2hcl(cell.r, cell.g, cell.b, h, s, l);
        rgb2hcl(identity[i].r, identity[i].g, identity[i].b, hi, si, li);
        const float s2 = clamp_unit((s - si) * chroma + si);
        const float l2 = clamp_unit((l - li) * luminance + li);
        // fwd and bwd are the forward and backward angles from the grid hue hi to the cell hue h.
        // Adding 360 keeps the fmod argument non-negative for hues in [0, 360).
        const float fwd = std::fmod((h + 360.0f) - hi, 360.0f);
        const float bwd = std::fmod((hi + 360.0f) - h, 360.0f);
        // The shorter way wins, and a tie goes forward. Take a green cell (h 120) on red's grid
        // point (hi 0): fwd = 120 and bwd = 240. With hue 0.5, h2 = fmod(60 + 360, 360) = 60,
        // which is yellow. With hue -1.5, h2 = 180, which is cyan.
        const float h2 =
            bwd >= fwd ? std::fmod(fwd * hue + (hi + 360.0f), 360.0f) : std::fmod((hi + 360.0f) - bwd * hue, 360.0f);
        hcl2rgb(h2, s2, l2, cell.r, cell.g, cell.b);
    }
}

}  // namespace ref

// Factors passed straight to apply_theme_modifiers and to the reference. A set of all 1s leaves
// each cell's HSL unchanged.
struct modifiers {
    float hue, chroma, luminance;
};

// Hue factors beyond 1 and below 0 push the hue argument past 720 and below
// 0, where the exact shortcut must hand over to fmod.
constexpr modifiers modifier_sets[] = {
    {1.0f, 1.0f, 1.0f},   {1.2f, 0.9f, 1.1f},  {0.0f, 0.0f, 0.0f},  {2.0f, 2.0f, 0.5f},
    {0.37f, 1.63f, 1.9f}, {-1.5f, 1.0f, 1.0f}, {5.0f, 0.25f, 1.0f}, {1.0f, 1.0f, 3.0f},
};

// Runs `check` on every vector level the processor has, then leaves the widest in use.
template <class Check>
void on_every_simd_level(Check check)
{
    // SSE2 runs before AVX2, so AVX2 is the level left active whenever use_simd accepts it. A
    // level the processor rejects is skipped.
    for (simd_level level : {simd_level::sse2, simd_level::avx2}) {
        if (!use_simd(level)) continue;
        // Tags any failure inside check with the level it ran under.
        SCOPED_TRACE(level == simd_level::avx2 ? "AVX2" : "SSE2");
        check();
    }
}

}  // namespace

TEST(ThemeRebuildReference, ModifiersMatchValuesWorkedOutApart)
{
    // Worked out in double precision with Python's colorsys (HLS): the
    // cell's hue moves from its grid colour's hue along the shorter way
    // round (forward on a tie), scaled by the hue factor; saturation and
    // lightness scale their distance from the grid colour's; each result
    // clamped to [0, 1]. Single precision may differ in the last places.
    struct Case {
        const char* name;
        std::size_t grid[3];
        float cell[3];
        modifiers m;
        float want[3];
    };
    const Case cases[] = {
        {"green on red's cell, half way round", {31, 0, 0}, {0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f}},
        {"a tie at 180 degrees goes forward", {31, 0, 0}, {0.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 1.0f}, {0.5f, 1.0f, 0.0f}},
        {"a negative hue factor goes backward",
         {31, 0, 0},
         {0.0f, 1.0f, 0.0f},
         {-1.5f, 1.0f, 1.0f},
         {0.0f, 1.0f, 1.0f}},
        {"across 0 degrees the short way",
         {31, 0, 5},
         {1.0f, 0.2f, 0.0f},
         {2.0f, 1.0f, 1.0f},
         {1.0f, 0.5612903f, 0.0f}},
        {"chroma doubled on a grey cell", {15, 15, 15}, {0.6f, 0.4f, 0.4f}, {1.0f, 2.0f, 1.0f}, {0.7f, 0.3f, 0.3f}},
        {"luminance 0 gives the grid's lightness",
         {15, 15, 15},
         {0.6f, 0.4f, 0.4f},
         {1.0f, 1.0f, 0.0f},
         {0.5806452f, 0.3870968f, 0.3870968f}},
        {"chroma 0 gives the grid's saturation",
         {31, 16, 0},
         {0.9f, 0.5f, 0.3f},
         {1.0f, 0.0f, 1.0f},
         {1.0f, 0.4666667f, 0.2f}},
        {"luminance past white clamps", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 3.0f}, {1.0f, 1.0f, 1.0f}},
        {"all three at once",
         {20, 10, 5},
         {0.3f, 0.7f, 0.2f},
         {1.2f, 0.9f, 1.1f},
         {0.2000581f, 0.7092968f, 0.2475870f}},
        {"the identity stays put",
         {7, 19, 28},
         {7.0f / 31.0f, 19.0f / 31.0f, 28.0f / 31.0f},
         {1.7f, 1.6f, 0.4f},
         {0.2258065f, 0.6129032f, 0.9032258f}},
    };
    // A tolerance of 1e-5 allows for single-precision rounding against the double-precision
    // values.
    const auto check = [](const char* who, const lut_argb<32>& t, const Case& k) {
        const argb_color& got = t[lut_argb<32>::index(k.grid[0], k.grid[1], k.grid[2])];
        EXPECT_NEAR(got.r, k.want[0], 1e-5f) << who << ": " << k.name;
        EXPECT_NEAR(got.g, k.want[1], 1e-5f) << who << ": " << k.name;
        EXPECT_NEAR(got.b, k.want[2], 1e-5f) << who << ": " << k.name;
    };
    for (const Case& k : cases) {
        // Only the one cell under test differs from the identity, so every other cell sits on its
        // own grid colour.
        lut_argb<32> product(lut_init_identity);
        argb_color& cell = product[lut_argb<32>::index(k.grid[0], k.grid[1], k.grid[2])];
        cell = {1.0f, k.cell[0], k.cell[1], k.cell[2]};
        // The copy is taken before the product call so that both renditions start from the same
        // cells.
        lut_argb<32> plain = product;
        lumivex_theme_v1().apply_theme_modifiers(product, k.m.hue, k.m.chroma, k.m.luminance);
        ref::apply_modifiers(plain, k.m.hue, k.m.chroma, k.m.luminance);
        check("product", product, k);
        check("plain rendition", plain, k);
    }
}

TEST(ThemeRebuildReference, ModifiersMatchTheReferenceBitForBit)
{
    const auto source = test::random_table(11);
    on_every_simd_level([&] {
        for (const modifiers& m : modifier_sets) {
            // Each modifier set starts again from the unmodified source table, and
            // tables_identical compares bit for bit.
            lut_argb<32> got = *source, want = *source;
            lumivex_theme_v1().apply_theme_modifiers(got, m.hue, m.chroma, m.luminance);
            ref::apply_modifiers(want, m.hue, m.chroma, m.luminance);
            EXPECT_TRUE(test::tables_identical(got, want)) << m.hue << " " << m.chroma << " " << m.luminance;
        }
    });
}

TEST(ThemeRebuildReference, ModifiersOfOddCellsMatchTheReference)
{
    // Out-of-range channels (a table added without clamping), NaN and the
    // identity itself, where hue offsets are zero and ties are common.
    lut_argb<32> odd(lut_init_identity);
    // Every third cell gets channels outside [0, 1]: g * 3 - 1 spans [-1, 2], -b is at most 0 and
    // r + 0.5 reaches 1.5.
    for (std::size_t i = 0; i < odd.size(); i += 3) odd[i] = {1.0f, odd[i].g * 3.0f - 1.0f, -odd[i].b, odd[i].r + 0.5f};
    for (std::size_t i = 1; i < odd.size(); i += 97) odd[i].g = std::numeric_limits<float>::quiet_NaN();
    // Black written with signed zeros. -0.0 == 0.0, so mx == mn still takes the grey path.
    for (std::size_t i = 2; i < odd.size(); i += 89) odd[i] = {1.0f, -0.0f, -0.0f, 0.0f};
    on_every_simd_level([&] {
        for (const modifiers& m : modifier_sets) {
            lut_argb<32> got = odd, want = odd;
            lumivex_theme_v1().apply_theme_modifiers(got, m.hue, m.chroma, m.luminance);
            ref::apply_modifiers(want, m.hue, m.chroma, m.luminance);
            EXPECT_TRUE(test::tables_identical(got, want)) << m.hue << " " << m.chroma << " " << m.luminance;
        }
    });
}

TEST(ThemeRebuildReference, WholeRebuildMatchesTheReferenceBitForBit)
{
    // Seven anchors with distinct random tables (seeds 300 to 306), plus a random post-processing
    // table.
    lumivex_theme_v1 theme("ref", 1, 7);
    const float angles[] = {0, 55, 110, 165, 200, 260, 312};
    std::uint32_t seed = 300;
    for (float a : angles) theme.add_anchor_lut(test::random_table(seed++), a);
    const auto post = test::random_table(299);
    theme.set_post_processing_lut(post);
    struct Case {
        float angle, strength;
        modifiers m;
    };
    // 110 hits an anchor exactly. 359.5 wraps between 312 and 0. 230 lies half way between 200 and
    // 260. Strength 1.5 at 20 overshoots.
    const Case cases[] = {
        {230.0f, 0.8f, {1.2f, 0.9f, 1.1f}},
        {110.0f, 1.0f, {1.0f, 1.0f, 1.0f}},
        {359.5f, 0.35f, {2.0f, 1.3f, 0.7f}},
        {20.0f, 1.5f, {0.0f, 2.0f, 1.0f}},
    };
    on_every_simd_level([&] {
        for (const Case& c : cases) {
            lut_argb<32> got(lut_init_identity);
            theme.apply_theme(got, c.angle, c.strength, c.m.hue, c.m.chroma, c.m.luminance);

            // The same steps spelled out: the two neighbours (or the exact fit),
            // the modifiers, then the post-processing table.
            lut_argb<32> want(lut_init_identity);
            const auto exact = theme.get_exact_fit_if_exists_by_angle(c.angle);
            if (exact.lut) {
                // On an exact fit, the one anchor's difference is added at full strength.
                ref::add_weighted_difference(want, *exact.lut, c.strength);
            } else {
                const auto [lo, up] = theme.get_neighbor_luts_by_angle(c.angle);
                // Angular distances use the same +360 and fmod wrap. For 359.5 between 312 and 0:
                // span = 48, wlo = (48 - 47.5) / 48 * 0.35 and wup = (48 - 0.5) / 48 * 0.35, so
                // the nearer anchor weighs more. For 230 between 200 and 260, each weight is 0.5 *
                // 0.8 = 0.4.
                const float span = std::fmod((up.angle + 360.0f) - lo.angle, 360.0f);
                const float wlo = (span - std::fmod((c.angle + 360.0f) - lo.angle, 360.0f)) / span * c.strength;
                const float wup = (span - std::fmod((up.angle + 360.0f) - c.angle, 360.0f)) / span * c.strength;
                ref::add_weighted_difference(want, *lo.lut, wlo);
                ref::add_weighted_difference(want, *up.lut, wup);
            }
            // The modifiers come after the anchor blend, and the post-processing table is applied
            // last at weight 1.
            ref::apply_modifiers(want, c.m.hue, c.m.chroma, c.m.luminance);
            want.apply_lut(*post, 1.0f);
            EXPECT_TRUE(test::tables_identical(got, want)) << c.angle;
        }
    });
}
