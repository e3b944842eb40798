/*
 * Checks how a theme turns its anchor tables, each placed at an angle, into one table: finding the
 * neighbours of an angle around the circle, weighting them by distance, exact fits, missing
 * tables, extreme values, and the modifier and post-processing steps that apply_theme runs after
 * the anchors. Every blend starts from the identity table. The helper expected rebuilds the result
 * by hand, adding each chosen anchor's clamped weighted difference in order, so blends can be
 * compared bit for bit.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "tests/theme/theme_test_tables.h"
#include "theme/lumivex_theme_v1.h"
#include "theme/theme_table_values.h"

using namespace zt1;

namespace {

// A theme with one random table per angle; table k is seeded 100 + k.
lumivex_theme_v1 theme_at(std::initializer_list<float> angles)
{
    // Anchors keep the order of the list, which the tests on duplicate angles depend on.
    lumivex_theme_v1 theme("test", 1, 42);
    std::uint32_t k = 0;
    for (float a : angles) theme.add_anchor_lut(test::random_table(100 + k++), a);
    return theme;
}

lut_argb<32> identity() { return lut_argb<32>(lut_init_identity); }

// The identity with the given anchors added in order, each with its weight.
lut_argb<32> expected(std::initializer_list<std::pair<const lut_argb<32>*, float>> adds)
{
    // Adds the anchors with clamping on, in the given order; a different order could round
    // differently.
    lut_argb<32> t = identity();
    for (const auto& [lut, w] : adds) t.add_weighted_difference(*lut, w, true);
    return t;
}

// Checks red, green and blue only; alpha isn't looked at.
bool all_finite(const lut_argb<32>& t)
{
    for (std::size_t i = 0; i < t.size(); ++i)
        if (!std::isfinite(t[i].r) || !std::isfinite(t[i].g) || !std::isfinite(t[i].b)) return false;
    return true;
}

}  // namespace

TEST(ThemeBlending, NeighbourSearch)
{
    struct Case {
        std::initializer_list<float> anchors;
        float angle, lower, upper;
    };
    // Each case is anchors, angle, expected lower and expected upper. Searches wrap across 0/360:
    // at 30 with anchors 60, 180, 300 the lower neighbour is 300 and the upper is 60.
    const Case cases[] = {
        {{60, 180, 300}, 30, 300, 60}, {{60, 180, 300}, 350, 300, 60}, {{60, 180, 300}, 100, 60, 180},
        {{0, 180}, 360, 180, 0},       {{180, 0}, 0, 180, 180},  // an anchor at exactly x is neither neighbour
        {{90, 90, 200}, 150, 90, 200},
    };
    for (const Case& c : cases) {
        const lumivex_theme_v1 theme = theme_at(c.anchors);
        const auto [lo, up] = theme.get_neighbor_luts_by_angle(c.angle);
        EXPECT_EQ(lo.angle, c.lower) << c.angle;
        EXPECT_EQ(up.angle, c.upper) << c.angle;
    }
    // Among equal angles the first in list order wins.
    const lumivex_theme_v1 dup = theme_at({90, 90});
    const auto luts = dup.get_luts();
    const auto [lo, up] = dup.get_neighbor_luts_by_angle(10);
    EXPECT_EQ(lo.lut, luts[0].lut);
    EXPECT_EQ(up.lut, luts[0].lut);
}

TEST(ThemeBlending, ExactFitUsesFloatEqual)
{
    const lumivex_theme_v1 theme = theme_at({60, 180, 300});
    // 180.0009 still counts as a fit for 180, so the match allows a small tolerance. A miss
    // returns a null table and angle -1.
    EXPECT_EQ(theme.get_exact_fit_if_exists_by_angle(180.0009f).angle, 180.0f);
    const auto none = theme.get_exact_fit_if_exists_by_angle(181.0f);
    EXPECT_EQ(none.lut, nullptr);
    EXPECT_EQ(none.angle, -1.0f);

    lut_argb<32> t = identity();
    theme.apply_theme_luts(t, 180.0009f, 0.7f);
    // At an exact fit, only that anchor is added, with the strength as its weight.
    EXPECT_TRUE(test::tables_identical(t, expected({{theme.get_luts()[1].lut.get(), 0.7f}})));
}

TEST(ThemeBlending, WeightsFollowTheDistanceAcrossTheSeam)
{
    struct Case {
        std::initializer_list<float> anchors;
        float angle;
        int lower, upper;  // anchor indices
        float wlo, wup;
    };
    // Weight is the share of the span between neighbours. With anchors 60, 180, 300 and angle 30,
    // the span from 300 to 60 is 120 and 30 is 90 past 300, so upper = 90/120 = 0.75 and lower =
    // 0.25. At 350: 50/120 ≈ 0.4167 upper. With anchors 0 and 180 and angle 360: 180/180 = 1
    // upper.
    const Case cases[] = {
        {{60, 180, 300}, 30, 2, 0, 0.25f, 0.75f},
        {{60, 180, 300}, 350, 2, 0, 0.583333313f, 0.416666657f},
        {{60, 180, 300}, 150, 0, 1, 0.25f, 0.75f},
        {{0, 180}, 360, 1, 0, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const lumivex_theme_v1 theme = theme_at(c.anchors);
        const auto luts = theme.get_luts();
        lut_argb<32> t = identity();
        theme.apply_theme_luts(t, c.angle, 1.0f);
        EXPECT_TRUE(
            test::tables_identical(t, expected({{luts[c.lower].lut.get(), c.wlo}, {luts[c.upper].lut.get(), c.wup}})))
            << c.angle;
    }
}

TEST(ThemeBlending, CoincidentNeighboursAddTheLowerAloneWithFullStrength)
{
    // Same angle twice (a folder import without rotation), 0 and 360, one anchor.
    for (auto anchors : {std::initializer_list<float>{90, 90}, {0, 360}, {45}}) {
        // Neighbours at the same angle would leave a zero span; all_finite shows no division by it
        // reached the table.
        const lumivex_theme_v1 theme = theme_at(anchors);
        const auto luts = theme.get_luts();
        lut_argb<32> t = identity();
        theme.apply_theme_luts(t, 200.0f, 0.8f);
        EXPECT_TRUE(all_finite(t));
        EXPECT_TRUE(test::tables_identical(t, expected({{luts[0].lut.get(), 0.8f}})));
    }
}

TEST(ThemeBlending, EveryTableFromNumbersTheReadersAcceptIsFinite)
{
    // The extremes a theme may hold: anchors at the largest floats, close and
    // coincident angles, a post-processing table at the widest spread.
    auto huge = test::random_table(91), negative = test::random_table(93);
    for (std::size_t i = 0; i < huge->size(); ++i) {
        (*huge)[i].r = FLT_MAX;
        (*negative)[i].b = -FLT_MAX;
    }
    auto wide = test::random_table(92);
    // Green alternates between plus and minus half of max_table_spread, the widest spread
    // is_usable_table still accepts.
    for (std::size_t i = 0; i < wide->size(); ++i) (*wide)[i].g = i % 3 ? max_table_spread / 2 : -max_table_spread / 2;
    ASSERT_TRUE(is_usable_table(*huge));
    ASSERT_TRUE(is_usable_table(*negative));
    ASSERT_TRUE(is_usable_table(*wide));
    auto beyond = std::make_shared<lut_argb<32>>(*wide);
    (*beyond)[1].g = std::nextafter(max_table_spread / 2, FLT_MAX);
    (*beyond)[2].g = -(*beyond)[1].g;
    EXPECT_FALSE(is_usable_table(*beyond)) << "just beyond the spread";

    // Nearly equal angles, 0 with 360, and angles of magnitude 1e30, each swept over angles,
    // strengths and modifier factors.
    for (auto angles : {std::initializer_list<float>{100.0f, 100.00001f}, {0.0f, 360.0f}, {-1e30f, 1e30f, 7.0f}}) {
        lumivex_theme_v1 theme("extremes", 1, 5);
        bool flip = false;
        for (float a : angles) theme.add_anchor_lut((flip = !flip) ? huge : negative, a);
        theme.set_post_processing_lut(wide);
        for (const float angle : {0.0f, 50.0f, 100.0f, 100.000005f, 359.99997f, 360.0f})
            for (const float strength : {0.0f, 0.5f, 1.0f})
                for (const float factor : {0.0f, 1.0f, 2.0f}) {
                    lut_argb<32> t = identity();
                    theme.apply_theme(t, angle, strength, factor, factor, factor);
                    ASSERT_TRUE(all_finite(t)) << angle << " " << strength << " " << factor;
                }
    }
}

TEST(ThemeBlending, MissingTablesAreNeverDereferenced)
{
    const lut_argb<32> clean = identity();

    lut_argb<32> t = identity();
    // A default-made theme has no anchors, and blending with it changes nothing.
    lumivex_theme_v1().apply_theme_luts(t, 100.0f, 1.0f);
    EXPECT_TRUE(test::tables_identical(t, clean));

    lumivex_theme_v1 holes("holes", 1, 1);
    holes.add_anchor_lut(nullptr, 60.0f);
    holes.add_anchor_lut(nullptr, 180.0f);
    holes.apply_theme_luts(t, 60.0f, 1.0f);   // exact fit without a table
    holes.apply_theme_luts(t, 100.0f, 1.0f);  // both neighbours without a table
    holes.apply_theme(t, 100.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(all_finite(t));

    // One table present: only that one is added.
    lumivex_theme_v1 half("half", 1, 2);
    const auto lut = test::random_table(5);
    half.add_anchor_lut(nullptr, 60.0f);
    half.add_anchor_lut(lut, 180.0f);
    lut_argb<32> h = identity();
    // 150 lies 90 into the 120-wide span from 60 to 180, so the present upper table is added with
    // weight 0.75 and the missing lower one is skipped.
    half.apply_theme_luts(h, 150.0f, 1.0f);
    EXPECT_TRUE(test::tables_identical(h, expected({{lut.get(), 0.75f}})));
}

TEST(ThemeBlending, ApplyThemeNeedsAConsistentTheme)
{
    const lut_argb<32> clean = identity();
    // Three anchor lists that fail is_self_consistent; apply_theme must then leave the table
    // untouched even with non-neutral modifiers.
    for (auto anchors : {std::initializer_list<float>{}, {120}, {10, 11, 200}}) {
        const lumivex_theme_v1 theme = theme_at(anchors);
        EXPECT_FALSE(theme.is_self_consistent());
        lut_argb<32> t = identity();
        theme.apply_theme(t, 100.0f, 1.0f, 1.5f, 0.5f, 1.0f);
        EXPECT_TRUE(test::tables_identical(t, clean));
    }
    // Only the first two angles count: two anchors pass whatever their spacing,
    // and a close pair later in the list is never looked at.
    EXPECT_TRUE(theme_at({10, 11}).is_self_consistent());
    EXPECT_TRUE(theme_at({10, 12, 13, 13}).is_self_consistent());
    EXPECT_TRUE(theme_at({300, 10, 20}).is_self_consistent() == false);
}

TEST(ThemeBlending, StrengthZeroWithNeutralModifiersStaysOnTheIdentity)
{
    const lumivex_theme_v1 theme = theme_at({0, 120, 240});
    const lut_argb<32> clean = identity();
    lut_argb<32> t = identity();
    // Strength 0 with all factors 1 keeps the identity, within 2e-6 for the colour-space round
    // trip.
    theme.apply_theme(t, 77.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    for (std::size_t i = 0; i < t.size(); ++i) {
        ASSERT_NEAR(t[i].r, clean[i].r, 2e-6) << i;
        ASSERT_NEAR(t[i].g, clean[i].g, 2e-6) << i;
        ASSERT_NEAR(t[i].b, clean[i].b, 2e-6) << i;
    }
}

TEST(ThemeBlending, ZeroModifiersTakeTheIdentityComponent)
{
    const lumivex_theme_v1 theme = theme_at({0, 120, 240});
    lut_argb<32> blended = identity();
    theme.apply_theme_luts(blended, 60.0f, 1.0f);

    const lut_argb<32> id = identity();
    struct Case {
        float hue, chroma, luminance;
        int component;  // 0 hue, 1 saturation, 2 lightness
    };
    // A zero factor on one component (hue, saturation or lightness) makes that component of each
    // result equal the identity's.
    for (const Case c : {Case{0, 1, 1, 0}, Case{1, 0, 1, 1}, Case{1, 1, 0, 2}}) {
        lut_argb<32> t = blended;
        theme.apply_theme_modifiers(t, c.hue, c.chroma, c.luminance);
        int checked = 0;
        for (std::size_t i = 0; i < t.size(); i += 7) {
            float h, s, l, hi, si, li;
            lumivex_theme_v1::rgb2hcl(id[i].r, id[i].g, id[i].b, hi, si, li);
            lumivex_theme_v1::rgb2hcl(t[i].r, t[i].g, t[i].b, h, s, l);
            if (c.component == 2) {
                ASSERT_NEAR(l, li, 2e-6) << i;
            } else if (c.component == 1) {
                ASSERT_NEAR(s, si, 2e-5) << i;
            } else if (s > 0.05f && si > 0.05f) {
                const float d = std::fabs(h - hi);
                ASSERT_LT(std::fmin(d, 360.0f - d), 0.05f) << i;
                ++checked;
            }
        }
        if (c.component == 0) {
            EXPECT_GT(checked, 1000);
        }
    }
}

TEST(ThemeBlending, ModifiersScaleTheHueOffsetTheShortWayRound)
{
    // One cell, hue offset +40 degrees from its identity colour.
    const std::size_t i = lut_argb<32>::index(31, 0, 0);  // identity hue 0
    for (const auto& [offset, factor, want] :
         {std::tuple{40.0f, 2.0f, 80.0f}, std::tuple{-40.0f, 2.0f, 280.0f}, std::tuple{40.0f, 0.5f, 20.0f}}) {
        lut_argb<32> t = identity();
        float r, g, b;
        // fmod stores -40 as 320. A factor of 2 then doubles the signed offset to -80, which is
        // 280, instead of doubling 320.
        lumivex_theme_v1::hcl2rgb(std::fmod(offset + 360.0f, 360.0f), 1.0f, 0.5f, r, g, b);
        t[i] = {0.6f, r, g, b};
        lumivex_theme_v1().apply_theme_modifiers(t, factor, 1.0f, 1.0f);
        float h, s, l;
        lumivex_theme_v1::rgb2hcl(t[i].r, t[i].g, t[i].b, h, s, l);
        EXPECT_NEAR(h, want, 0.01) << offset << " x " << factor;
        EXPECT_EQ(t[i].a, 0.6f);
    }
}

TEST(ThemeBlending, ApplyThemeRunsLutsModifiersThenPostProcessing)
{
    // Seven anchors, so the angle 130 falls between 110 and 165.
    lumivex_theme_v1 theme = theme_at({0, 55, 110, 165, 200, 260, 312});
    const auto post = test::random_table(77);
    theme.set_post_processing_lut(post);

    lut_argb<32> got = identity();
    theme.apply_theme(got, 130.0f, 0.8f, 1.2f, 0.9f, 1.1f);

    lut_argb<32> want = identity();
    theme.apply_theme_luts(want, 130.0f, 0.8f);
    theme.apply_theme_modifiers(want, 1.2f, 0.9f, 1.1f);
    theme.apply_post_processing(want);
    EXPECT_TRUE(test::tables_identical(got, want));

    lut_argb<32> without_post = identity();
    theme.set_post_processing_lut(nullptr);
    theme.apply_theme(without_post, 130.0f, 0.8f, 1.2f, 0.9f, 1.1f);
    // Without the post-processing table the result must differ, which shows the post step actually
    // ran in the first comparison.
    EXPECT_FALSE(test::tables_identical(without_post, want));
}
