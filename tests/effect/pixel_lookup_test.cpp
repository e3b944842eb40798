/*
 * Checks lookup_clamped_pixel bit for bit against a plain one-channel-at-a-time trilinear lookup.
 * Checks that NaN channels read as 0 and out-of-range channels are clamped, with alpha passed
 * through. Through the effect fixture, it checks that process_pixel survives NaN and infinite
 * input and equals the table's own lookup on in-range colours. scalar_reference and same_bits
 * serve all three tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "effect/pixel_lookup.h"
#include "tests/effect/effect_fixture.h"
#include "tests/theme/theme_test_tables.h"

using namespace zt1;

namespace {

constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();
constexpr float inf_value = std::numeric_limits<float>::infinity();

// Plain one-float-at-a-time trilinear lookup in the table's order of operations.
argb_color scalar_reference(const lut_argb<32>& t, const argb_color& in)
{
    // NaN is tested first because every comparison with NaN is false: it would pass v <= 0, then
    // fall to the last line and be returned as NaN.
    const auto clamp = [](float v) {
        if (std::isnan(v)) return 0.0f;
        if (v <= 0.0f) return 0.0f;
        return v >= 1.0f ? 1.0f : v;
    };
    const float c[3] = {clamp(in.r), clamp(in.g), clamp(in.b)};
    int i0[3], i1[3];
    float f[3];
    for (int k = 0; k < 3; ++k) {
        // Worked example: 0.5 gives x = 15.5, i0 = 15, i1 = 16 and f = 0.5. 1.0 gives x = 31 and
        // i0 = 31, and i1 is held at 31 so the upper index never leaves the 32-entry axis.
        const float x = c[k] * 31.0f;
        i0[k] = static_cast<int>(x);
        i1[k] = i0[k] < 31 ? i0[k] + 1 : 31;
        f[k] = x - static_cast<float>(i0[k]);
    }
    const auto at = [&](int r, int g, int b) { return t[lut_argb<32>::index(r, g, b)]; };
    const auto lerp = [](const argb_color& lo, const argb_color& hi, float w) {
        argb_color o;
        o.a = (hi.a - lo.a) * w + lo.a;
        o.r = (hi.r - lo.r) * w + lo.r;
        o.g = (hi.g - lo.g) * w + lo.g;
        o.b = (hi.b - lo.b) * w + lo.b;
        return o;
    };
    // Interpolates along r first at the four (g, b) corners, then along g, then along b. The order
    // matters because float rounding must come out bit-identical to the fast path.
    const argb_color c00 = lerp(at(i0[0], i0[1], i0[2]), at(i1[0], i0[1], i0[2]), f[0]);
    const argb_color c10 = lerp(at(i0[0], i1[1], i0[2]), at(i1[0], i1[1], i0[2]), f[0]);
    const argb_color c01 = lerp(at(i0[0], i0[1], i1[2]), at(i1[0], i0[1], i1[2]), f[0]);
    const argb_color c11 = lerp(at(i0[0], i1[1], i1[2]), at(i1[0], i1[1], i1[2]), f[0]);
    argb_color out = lerp(lerp(c00, c10, f[1]), lerp(c01, c11, f[1]), f[2]);
    // Alpha never comes from the table: it is the input's alpha, with NaN turned into 0.
    out.a = std::isnan(in.a) ? 0.0f : in.a;
    return out;
}

// Comparing raw bytes makes a NaN equal the same NaN and tells -0 from +0, which operator== on
// floats would not.
bool same_bits(const argb_color& x, const argb_color& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

TEST(PixelLookup, MatchesThePlainScalarLookupBitForBit)
{
    const auto table = zt1::test::random_table(7, 0.25f);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> wide(-0.2f, 1.2f);
    std::vector<argb_color> inputs;
    for (int i = 0; i < 400; ++i) inputs.push_back({wide(rng), wide(rng), wide(rng), wide(rng)});
    // Grid points, the top edge and just below it, where the upper index is clamped.
    for (float v : {0.0f, 1.0f / 31.0f, 0.5f, 30.0f / 31.0f, 0.99999994f, 1.0f})
        inputs.push_back({1.0f, v, 1.0f - v, v});
    for (const argb_color& in : inputs) {
        const argb_color fast = lookup_clamped_pixel(*table, in);
        const argb_color slow = scalar_reference(*table, in);
        ASSERT_TRUE(same_bits(fast, slow)) << in.r << " " << in.g << " " << in.b << ": " << fast.r << " vs " << slow.r;
        // Inside [0, 1] it is exactly the table's own lookup.
        if (in.r >= 0.0f && in.r <= 1.0f && in.g >= 0.0f && in.g <= 1.0f && in.b >= 0.0f && in.b <= 1.0f) {
            ASSERT_TRUE(same_bits(fast, table->lookup(in)));
        }
    }
}

TEST(PixelLookup, NanBecomesZeroAndChannelsAreClamped)
{
    const lut_argb<32> identity(lut_init_identity);
    struct row {
        argb_color in;
        argb_color as;  // the in-range input it must equal
    } rows[] = {
        {{0.5f, nan_value, 0.25f, 0.75f}, {0.5f, 0.0f, 0.25f, 0.75f}},
        {{nan_value, 0.3f, nan_value, nan_value}, {0.0f, 0.3f, 0.0f, 0.0f}},
        {{1.0f, -3.0f, 7.0f, -0.0f}, {1.0f, 0.0f, 1.0f, 0.0f}},
        {{2.0f, inf_value, -inf_value, 1.5f}, {2.0f, 1.0f, 0.0f, 1.0f}},
        {{-1.0f, 1e30f, -1e30f, 0.6f}, {-1.0f, 1.0f, 0.0f, 0.6f}},
    };
    for (const row& r : rows) {
        const argb_color out = lookup_clamped_pixel(identity, r.in);
        // Each row must equal the identity table's lookup of its clamped twin. Alpha itself is not
        // clamped, as the 2.0 and -1.0 rows show.
        EXPECT_TRUE(same_bits(out, identity.lookup(r.as))) << r.in.r << " " << r.in.g << " " << r.in.b;
        EXPECT_EQ(out.a, r.as.a) << "alpha passes through, NaN as 0";
    }
}

using PixelPath = zt1::test::effect_fixture;

TEST_F(PixelPath, ProcessPixelNeverThrowsAndEqualsTheLookupOnValidInput)
{
    set("Strength", 90.0f);
    set("Angle", 75.0f);
    set("Chroma", 150.0f);
    // render_setup makes the component build its table from the parameters just set, so get_table
    // afterwards returns the table that process_pixel reads.
    render_setup();
    const auto& table = component->get_table();
    for (const argb_color& in : {argb_color{1.0f, nan_value, nan_value, nan_value},
                                 argb_color{1.0f, inf_value, -2.0f, 9.0f}, argb_color{nan_value, 0.2f, 0.4f, 0.6f}}) {
        argb_color out;
        EXPECT_NO_THROW(component->process_pixel(0, 0, in, out));
        EXPECT_FALSE(std::isnan(out.r) || std::isnan(out.g) || std::isnan(out.b) || std::isnan(out.a));
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 300; ++i) {
        const argb_color in{unit(rng), unit(rng), unit(rng), unit(rng)};
        argb_color out;
        // The pixel coordinates change each time while the result must still be the plain lookup,
        // so position does not enter the result for in-range input.
        component->process_pixel(i, -i, in, out);
        ASSERT_TRUE(same_bits(out, table.lookup(in)));
    }
}

}  // namespace
