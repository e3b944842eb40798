/*
 * Checks the static colour helpers of lumivex_theme_v1. rgb2hcl turns RGB in 0..1 into hue in
 * degrees, saturation and lightness, hcl2rgb converts back, and floatEqual compares two floats
 * with a tolerance. Fixed vectors pin individual branches of the conversion. A round trip over
 * every entry of a 32-edge identity table bounds the combined error.
 */
#include <gtest/gtest.h>

#include "theme/lumivex_theme_v1.h"

using namespace zt1;

namespace {

struct Hsl {
    float h, c, l;
};

// Wraps the out-parameter API so that each case can compare a single value.
Hsl to_hsl(float r, float g, float b)
{
    Hsl v{};
    lumivex_theme_v1::rgb2hcl(r, g, b, v.h, v.c, v.l);
    return v;
}

}  // namespace

TEST(ThemeColorConversion, RgbToHslVectors)
{
    struct Case {
        float r, g, b;
        Hsl want;
    };
    const Case cases[] = {
        {1, 0, 0, {0, 1, 0.5f}},
        {0, 1, 0, {120, 1, 0.5f}},
        {0, 0, 1, {240, 1, 0.5f}},
        {1, 0, 1, {300, 1, 0.5f}},  // r is max, b > g: the sector wraps by 6
        {0.5f, 0.5f, 0.5f, {0, 0, 0.5f}},
        {0, 0, 0, {0, 0, 0}},
        {1, 1, 1, {0, 0, 1}},
        {0.75f, 0.25f, 0.25f, {0, 0.5f, 0.5f}},  // l exactly 0.5 takes d / (mx + mn)
        {1.0f, 1.0f, 0.5f, {60, 1, 0.75f}},      // l > 0.5: d / ((2 - mx) - mn)
    };
    for (const Case& c : cases) {
        const Hsl v = to_hsl(c.r, c.g, c.b);
        EXPECT_FLOAT_EQ(v.h, c.want.h) << c.r << " " << c.g << " " << c.b;
        EXPECT_FLOAT_EQ(v.c, c.want.c) << c.r << " " << c.g << " " << c.b;
        EXPECT_FLOAT_EQ(v.l, c.want.l) << c.r << " " << c.g << " " << c.b;
    }
}

TEST(ThemeColorConversion, HslToRgbVectorsAndClamp)
{
    struct Case {
        float h, c, l, r, g, b;
    };
    const Case cases[] = {
        {120, 1, 0.5f, 0, 1, 0},    {0, 1, 0.5f, 1, 0, 0},           {240, 1, 0.5f, 0, 0, 1},
        {60, 1, 0.75f, 1, 1, 0.5f}, {77, 0, 0.3f, 0.3f, 0.3f, 0.3f},  // no saturation: grey
        {0, 0, 1.7f, 1, 1, 1},                                        // clamped
        {0, 0, -0.2f, 0, 0, 0},
    };
    // The last two cases show that lightness outside 0..1 comes out as pure white or black rather
    // than out-of-range channels.
    for (const Case& c : cases) {
        float r, g, b;
        lumivex_theme_v1::hcl2rgb(c.h, c.c, c.l, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-6) << c.h;
        EXPECT_NEAR(g, c.g, 1e-6) << c.h;
        EXPECT_NEAR(b, c.b, 1e-6) << c.h;
    }
}

TEST(ThemeColorConversion, RoundTripOverTheGrid)
{
    // Every entry of the identity table is converted there and back; hue must land in [0, 360),
    // and each channel must return within 2e-6 of where it started.
    const lut_argb<32> identity(lut_init_identity);
    for (std::size_t i = 0; i < identity.size(); ++i) {
        const argb_color& e = identity[i];
        const Hsl v = to_hsl(e.r, e.g, e.b);
        ASSERT_GE(v.h, 0.0f);
        ASSERT_LT(v.h, 360.0f);
        float r, g, b;
        lumivex_theme_v1::hcl2rgb(v.h, v.c, v.l, r, g, b);
        ASSERT_NEAR(r, e.r, 2e-6) << i;
        ASSERT_NEAR(g, e.g, 2e-6) << i;
        ASSERT_NEAR(b, e.b, 2e-6) << i;
    }
}

TEST(ThemeColorConversion, FloatEqualIsAbsoluteThenRelative)
{
    struct Case {
        float a, b;
        bool equal;
    };
    const Case cases[] = {
        {0.0f, 9.9e-6f, true},    {0.0f, 2e-5f, false},      {110.0f, 110.001f, true},    {110.0f, 110.01f, false},
        {-5.0f, -5.00004f, true}, {1e6f, 1e6f + 9.0f, true}, {1e6f, 1e6f + 16.0f, false},
    };
    // Near zero, a gap under about 1e-5 counts as equal (9.9e-6 yes, 2e-5 no), while at 1e6 a gap
    // of 9 is equal and 16 is not, so large magnitudes get a relative bound.
    for (const Case& c : cases) EXPECT_EQ(lumivex_theme_v1::floatEqual(c.a, c.b), c.equal) << c.a << " " << c.b;
}
