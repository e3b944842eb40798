/*
 * Checks the 32-point-per-axis ARGB table: its fill kinds, the trilinear lookup, the lookup's edge
 * and off-grid rules, and the two ways one table is merged into another (apply_lut and
 * add_weighted_difference). reference_lookup restates the lookup one step at a time, so several
 * tests can demand bit-equal results instead of mere closeness. Entries are laid out red-major
 * with index r*1024 + g*32 + b, and grid point k on an axis stands for coordinate k/31. Tables
 * come from the fill kinds or from the shared random_table helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>

#include "tests/theme/theme_test_tables.h"
#include "theme/lut_argb.h"

using namespace zt1;
using zt1::test::float_bits;

namespace {

// The lookup written out plainly, one channel at a time, in the order the
// table promises: red, then green, then blue, (upper - lower) * f + lower.
argb_color reference_lookup(const lut_argb<32>& t, const argb_color& in)
{
    // Per axis, i0 is the lower grid index, i1 the upper one (capped at 31) and f the fraction
    // between them. For example, c = 0.5 gives x = 15.5, i0 = 15, i1 = 16 and f = 0.5, while c = 1
    // gives x = 31, i0 = i1 = 31 and f = 0.
    int i0[3], i1[3];
    float f[3];
    const float c[3] = {in.r, in.g, in.b};
    for (int k = 0; k < 3; ++k) {
        const float x = c[k] * 31.0f;
        // The cast truncates toward zero, so a slightly negative x such as -0.5 gives i0 = 0 and f
        // = -0.5, which extrapolates from grid points 0 and 1 instead of reading below the table.
        i0[k] = static_cast<int>(x);
        i1[k] = std::min(i0[k] + 1, 31);
        f[k] = x - static_cast<float>(i0[k]);
    }
    // Turns three grid indices into the flat red-major index that operator[] takes.
    const auto e = [&](int r, int g, int b) { return t[std::size_t(r) * 1024 + std::size_t(g) * 32 + std::size_t(b)]; };
    argb_color out;
    out.a = in.a;
    // Channels 1 to 3 are red, green and blue; alpha was already copied from the input, so the
    // table's own alpha never reaches the result.
    for (int ch = 1; ch < 4; ++ch) {
        const auto get = [ch](const argb_color& v) { return ch == 1 ? v.r : ch == 2 ? v.g : v.b; };
        // Written out as two separate roundings, so the reference stays bit-comparable with a
        // lookup that doesn't fuse the multiply and add.
        const auto lerp = [](float lo, float hi, float fr) { return (hi - lo) * fr + lo; };
        float cg[2][2];
        // Red is interpolated first at each of the four green/blue corners, then green at each
        // blue, then blue; a different order rounds differently and breaks the bit-for-bit test.
        for (int gi = 0; gi < 2; ++gi)
            for (int bi = 0; bi < 2; ++bi) {
                const int g = gi ? i1[1] : i0[1], b = bi ? i1[2] : i0[2];
                cg[gi][bi] = lerp(get(e(i0[0], g, b)), get(e(i1[0], g, b)), f[0]);
            }
        const float c0 = lerp(cg[0][0], cg[1][0], f[1]);
        const float c1 = lerp(cg[0][1], cg[1][1], f[1]);
        const float v = lerp(c0, c1, f[2]);
        (ch == 1 ? out.r : ch == 2 ? out.g : out.b) = v;
    }
    return out;
}

}  // namespace

TEST(LutArgb, IdentityRampHasExactTopBitsAndStaysNearKOver31)
{
    const lut_argb<32> t(lut_init_identity);
    ASSERT_EQ(t.size(), 32768u);
    // Compared as bit patterns, not with a tolerance, so any change in how the ramp is computed
    // shows up.
    EXPECT_EQ(float_bits(t[32767].r), 0x3F7FFFFAu);
    EXPECT_EQ(float_bits(t[32767].b), 0x3F7FFFFAu);
    EXPECT_EQ(t[0].r, 0.0f);
    for (std::size_t k = 0; k < 32; ++k) {
        // Walks a diagonal whose green runs opposite to red and blue, so a swapped axis in index()
        // would fail.
        const argb_color& e = t[lut_argb<32>::index(k, 31 - k, k)];
        EXPECT_EQ(e.a, 1.0f);
        EXPECT_NEAR(e.r, float(k) / 31.0f, 4e-7);
        EXPECT_NEAR(e.g, float(31 - k) / 31.0f, 4e-7);
    }
    lut_argb<32> reset(lut_init_white);
    // Resetting must rebuild exactly what the identity constructor makes, down to the last bit.
    reset.reset_to_identity();
    EXPECT_TRUE(test::tables_identical(reset, t));
}

TEST(LutArgb, KindsFillEveryEntry)
{
    struct Case {
        lut_init_kind kind;
        argb_color entry;
    };
    const Case cases[] = {
        {lut_init_black, {1, 0, 0, 0}},
        {lut_init_white, {1, 1, 1, 1}},
        {static_cast<lut_init_kind>(7), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const lut_argb<32> t(c.kind);
        ASSERT_EQ(t.size(), 32768u);
        // ASSERT stops at the first bad entry instead of reporting up to 32768 failures.
        for (std::size_t i = 0; i < t.size(); ++i) ASSERT_EQ(t[i], c.entry) << "kind " << c.kind << " entry " << i;
    }
}

TEST(LutArgb, IdentityLookupReturnsItsInput)
{
    const lut_argb<32> t(lut_init_identity);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The fixed seed keeps the 20000 samples the same on every run.
    for (int n = 0; n < 20000; ++n) {
        const argb_color in{unit(rng), unit(rng), unit(rng), unit(rng)};
        const argb_color out = t.lookup(in);
        // Alpha passes straight through the lookup, so it has to match exactly.
        ASSERT_EQ(out.a, in.a);
        ASSERT_NEAR(out.r, in.r, 1e-6);
        ASSERT_NEAR(out.g, in.g, 1e-6);
        ASSERT_NEAR(out.b, in.b, 1e-6);
    }
    // Exact grid coordinates k/31, where the fraction should be close to zero.
    for (int k = 0; k <= 31; ++k) {
        const float c = float(k) / 31.0f;
        const argb_color out = t.lookup({1, c, c, c});
        EXPECT_NEAR(out.r, c, 1e-6);
    }
}

TEST(LutArgb, LookupAtTheTopCornerIsTheLastEntryWithTheInputAlpha)
{
    const auto t = test::random_table(3, 0.9f);
    // All three coordinates are 1, so i0 = i1 = 31 and f = 0 on each axis; every lerp returns its
    // lower endpoint, which is entry 32767.
    const argb_color out = t->lookup({0.3f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(out.a, 0.3f);
    EXPECT_EQ(out.r, (*t)[32767].r);
    EXPECT_EQ(out.g, (*t)[32767].g);
    EXPECT_EQ(out.b, (*t)[32767].b);
}

TEST(LutArgb, LookupMatchesThePlainScalarOrderBitForBit)
{
    const auto t = test::random_table(11);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Reaches just inside -1/31 and 32/31, the bounds at which lookup starts throwing (see the
    // off-grid test), so the extrapolated and clamped margins get exercised.
    std::uniform_real_distribution<float> wide(-1.0f / 31.0f + 1e-6f, 32.0f / 31.0f - 1e-6f);
    for (int n = 0; n < 400; ++n) {
        // Every fourth sample uses the wide range; the rest stay in the unit cube.
        const bool edges = n % 4 == 3;
        const argb_color in = edges ? argb_color{0.5f, wide(rng), wide(rng), wide(rng)}
                                    : argb_color{unit(rng), unit(rng), unit(rng), unit(rng)};
        const argb_color got = t->lookup(in);
        const argb_color want = reference_lookup(*t, in);
        // Bit comparison also catches differences in the sign of zero and single-ulp rounding.
        ASSERT_EQ(float_bits(got.a), float_bits(want.a)) << n;
        ASSERT_EQ(float_bits(got.r), float_bits(want.r)) << n;
        ASSERT_EQ(float_bits(got.g), float_bits(want.g)) << n;
        ASSERT_EQ(float_bits(got.b), float_bits(want.b)) << n;
    }
}

TEST(LutArgb, InterpolationIsNotFused)
{
    // (u - l) * f + l rounds twice; a fused multiply-add would give 0x1.aacd9ep-4.
    lut_argb<32> t(lut_init_black);
    t[lut_argb<32>::index(0, 0, 0)].r = 0.1f;
    t[lut_argb<32>::index(1, 0, 0)].r = 1 / 3.f;
    // A red coordinate whose grid fraction is exactly 0.018f.
    float c = 0.018f / 31.0f;
    // Steps one float at a time toward whichever side brings c*31 to 0.018f, at most 64 steps; the
    // assert below makes sure the search landed.
    for (int n = 0; n < 64 && c * 31.0f != 0.018f; ++n) c = std::nextafter(c, c * 31.0f < 0.018f ? 1.0f : 0.0f);
    ASSERT_EQ(c * 31.0f, 0.018f);
    // Green and blue are 0, so their fractions are 0 and only the red lerp from 0.1 to 1/3 at
    // fraction 0.018 decides the result.
    EXPECT_EQ(t.lookup({1, c, 0, 0}).r, 0x1.aacdap-4f);
}

TEST(LutArgb, CoordinatesJustOutsideTheUnitRangeFollowTheEdgeRules)
{
    const auto t = test::random_table(21);
    // Above 1: the edge entry.
    const argb_color hi = t->lookup({1, 1.02f, 1.0f, 1.0f});
    EXPECT_EQ(hi.r, (*t)[32767].r);
    // Below 0: linear extrapolation from the first two grid points.
    const float c = -0.5f / 31.0f;
    const float x = c * 31.0f;
    const argb_color lo = t->lookup({1, 0.0f, 0.0f, c});
    const float e0 = (*t)[0].g, e1 = (*t)[1].g;
    EXPECT_EQ(lo.g, (e1 - e0) * x + e0);
}

TEST(LutArgb, LookupRefusesCoordinatesOffTheGrid)
{
    const auto t = test::random_table(4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Includes the exact boundaries 32/31 and -1/31, where x reaches 32 or -1, along with NaN,
    // both infinities and values far beyond the grid.
    const float bad[] = {nan, inf, -inf, 32.0f / 31.0f, 1.5f, -1.0f / 31.0f, -0.5f, 1e10f, -1e10f, 3e9f / 31.0f};
    for (float v : bad) {
        // Each bad value is tried on every axis in turn, with the other two at 0.5.
        EXPECT_THROW(t->lookup({1, v, 0.5f, 0.5f}), std::out_of_range) << v;
        EXPECT_THROW(t->lookup({1, 0.5f, v, 0.5f}), std::out_of_range) << v;
        // Blue alone off the grid used to land inside the table on an unrelated entry.
        EXPECT_THROW(t->lookup({1, 0.5f, 0.5f, v}), std::out_of_range) << v;
    }
}

TEST(LutArgb, ApplyLutStrengthZeroAndIdentityLeaveTheTable)
{
    const auto base = test::random_table(8, 0.25f);
    const lut_argb<32> identity(lut_init_identity);
    const auto other = test::random_table(9);

    lut_argb<32> zero = *base;
    // Strength 0 must leave the table bit-identical, not just close.
    zero.apply_lut(*other, 0.0f);
    EXPECT_TRUE(test::tables_identical(zero, *base));

    lut_argb<32> through = *base;
    // Passing each entry through the identity returns it within 1e-6, and alpha keeps the base
    // table's 0.25.
    through.apply_lut(identity, 1.0f);
    for (std::size_t i = 0; i < through.size(); ++i) {
        ASSERT_EQ(through[i].a, 0.25f);
        ASSERT_NEAR(through[i].r, (*base)[i].r, 1e-6);
        ASSERT_NEAR(through[i].g, (*base)[i].g, 1e-6);
        ASSERT_NEAR(through[i].b, (*base)[i].b, 1e-6);
    }
}

TEST(LutArgb, ApplyLutBlendsEachEntryWithItsLookup)
{
    const auto base = test::random_table(12, 0.5f);
    const auto other = test::random_table(13);
    for (float s : {1.0f, 0.3f}) {
        lut_argb<32> t = *base;
        t.apply_lut(*other, s);
        for (std::size_t i = 0; i < t.size(); i += 97) {
            const argb_color e = (*base)[i];
            const argb_color l = other->lookup(e);
            // At strength 1 the lookup is taken as is; otherwise the result is e + (l - e) * s,
            // compared bitwise on every 97th entry.
            const float want = s == 1.0f ? l.r : e.r + (l.r - e.r) * s;
            ASSERT_EQ(float_bits(t[i].r), float_bits(want)) << i;
            ASSERT_EQ(t[i].a, 0.5f);
        }
    }
    // Passing a table through itself sees the old entries only.
    lut_argb<32> self = *base;
    // The source is the table being changed. The result must equal applying a separate copy, so
    // apply_lut has to read the old entries even while it overwrites them.
    self.apply_lut(self, 1.0f);
    lut_argb<32> expected = *base;
    expected.apply_lut(lut_argb<32>(*base), 1.0f);
    EXPECT_TRUE(test::tables_identical(self, expected));
}

TEST(LutArgb, ApplyLutAtStrengthOneIsEveryEntrysOwnLookupBitForBit)
{
    // Grid points, the top edge, signed zeros and the extrapolated margins
    // just past both ends, as well as plain random entries.
    auto base = test::random_table(14, 0.75f);
    // Grid points, signed zeros, the top edge, the float just below 1, and the margins -0.02 and
    // 1.02, which both lie inside the accepted range.
    const float odd[] = {0.0f, -0.0f, 1.0f, 1.0f / 31.0f, 30.0f / 31.0f, -0.02f, 1.02f, std::nextafter(1.0f, 0.0f)};
    // Every third entry gets the combination picked by i's three base-8 digits, so all 512
    // combinations occur.
    for (std::size_t i = 0; i < base->size(); i += 3)
        (*base)[i] = {0.25f, odd[i % 8], odd[(i / 8) % 8], odd[(i / 64) % 8]};
    const auto other = test::random_table(15);
    lut_argb<32> t = *base;
    t.apply_lut(*other, 1.0f);
    for (std::size_t i = 0; i < t.size(); ++i) {
        argb_color want = reference_lookup(*other, (*base)[i]);
        want.a = (*base)[i].a;
        // memcmp compares raw bytes, so -0 versus +0 and the alpha channel count too.
        ASSERT_TRUE(std::memcmp(&t[i], &want, sizeof want) == 0) << i;
    }

    // An entry off the grid throws where lookup does: those before it are
    // done, it and those after it are as they were.
    lut_argb<32> broken = *base;
    // NaN makes the lookup of entry 1001 throw out_of_range.
    broken[1001].g = std::numeric_limits<float>::quiet_NaN();
    const lut_argb<32> before = broken;
    EXPECT_THROW(broken.apply_lut(*other, 1.0f), std::out_of_range);
    for (std::size_t i = 0; i < broken.size(); ++i) {
        // Entries before 1001 must match the completed run t, and those from 1001 on must match
        // the copy taken before the call.
        const argb_color want = i < 1001 ? t[i] : before[i];
        ASSERT_TRUE(std::memcmp(&broken[i], &want, sizeof want) == 0) << i;
    }
}

TEST(LutArgb, AddWeightedDifference)
{
    const auto base = test::random_table(14);
    const lut_argb<32> identity(lut_init_identity);

    lut_argb<32> zero = *base;
    // Weight 0 must leave the table bit-identical.
    zero.add_weighted_difference(*test::random_table(15), 0.0f, false);
    EXPECT_TRUE(test::tables_identical(zero, *base));

    lut_argb<32> one = *base;
    // other equals the identity, so each difference is near zero and the entries barely move.
    one.add_weighted_difference(identity, 1.0f, false);
    for (std::size_t i = 0; i < one.size(); ++i) {
        ASSERT_NEAR(one[i].r, (*base)[i].r, 4e-7);
        ASSERT_NEAR(one[i].b, (*base)[i].b, 4e-7);
    }

    // Exact identity, difference, product, sum, then the clamp.
    lut_argb<32> t(lut_init_identity);
    lut_argb<32> other(lut_init_identity);
    // Worked numbers at cell (3,4,5), whose identity is (1, 3/31, 4/31, 5/31). With weight 2: red
    // is 0.5 + (0.2 - 0.0968)*2 ≈ 0.706; alpha 1 + (1.3 - 1)*2 = 1.6; green 0.9 + (1.0 - 0.129)*2
    // ≈ 2.64; blue 0.1 + (0 - 0.161)*2 ≈ -0.22.
    const std::size_t i = lut_argb<32>::index(3, 4, 5);
    other[i] = {1.3f, 0.2f, 1.0f, 0.0f};
    t[i] = {1.0f, 0.5f, 0.9f, 0.1f};
    lut_argb<32> unclamped = t;
    unclamped.add_weighted_difference(other, 2.0f, false);
    EXPECT_EQ(unclamped[i].r, 0.5f + (0.2f - 3.0f / 31.0f) * 2.0f);
    // With clamping on, alpha and green drop to 1 and blue rises to 0, while red, already in
    // range, equals the unclamped value.
    t.add_weighted_difference(other, 2.0f, true);
    EXPECT_EQ(t[i].a, 1.0f);  // pushed to 1.6
    EXPECT_EQ(t[i].g, 1.0f);  // pushed above 1
    EXPECT_EQ(t[i].b, 0.0f);  // pushed below 0
    EXPECT_EQ(t[i].r, unclamped[i].r);
}
