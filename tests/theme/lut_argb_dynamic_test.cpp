/*
 * Tests lut_argb_dynamic, a cube table of argb_color with a chosen edge. It covers the limits on
 * construction, the identity fill, an exact round trip through a 32-edge table, trilinear
 * resampling against a double-precision reference, and refusal of a points vector whose size does
 * not match the edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>

#include "tests/theme/theme_test_tables.h"
#include "theme/lut_argb_dynamic.h"

using namespace zt1;

namespace {

lut_argb_dynamic random_dynamic(std::uint64_t edge, std::uint32_t seed)
{
    lut_argb_dynamic t(edge);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A fixed seed gives the same table on each run, with all four channels random, alpha
    // included.
    for (argb_color& p : t.points) p = {unit(rng), unit(rng), unit(rng), unit(rng)};
    return t;
}

// Trilinear reference in double precision.
argb_color reference_point(const lut_argb_dynamic& t, double x, double y, double z)
{
    const auto n = static_cast<double>(t.edge - 1);
    const auto corner = [&](double v, std::uint64_t& i0) {
        // Clamped to edge - 2 so the upper neighbour i0 + 1 stays inside: at v = 1 with edge 5, v
        // * n = 4 clamps to 3 with fraction 1, which lands exactly on the last point.
        i0 = std::min<std::uint64_t>(static_cast<std::uint64_t>(v * n), t.edge - 2);
        return v * n - static_cast<double>(i0);
    };
    std::uint64_t r0, g0, b0;
    const double fr = corner(x, r0), fg = corner(y, g0), fb = corner(z, b0);
    double out[4] = {0, 0, 0, 0};
    for (int dr = 0; dr < 2; ++dr)
        for (int dg = 0; dg < 2; ++dg)
            for (int db = 0; db < 2; ++db) {
                // Each of the eight corners is weighted by the fraction or its complement on each
                // axis; the weights sum to 1.
                const double w = (dr ? fr : 1 - fr) * (dg ? fg : 1 - fg) * (db ? fb : 1 - fb);
                const argb_color p = t.get_point(r0 + dr, g0 + dg, b0 + db);
                // out is in a, r, g, b order, the order the argb_color at the end is built in.
                out[0] += w * p.a;
                out[1] += w * p.r;
                out[2] += w * p.g;
                out[3] += w * p.b;
            }
    return {float(out[0]), float(out[1]), float(out[2]), float(out[3])};
}

}  // namespace

TEST(LutArgbDynamic, ConstructionAndIdentity)
{
    try {
        // Edges 1 and 0 both throw logic_error; edge 1 is also checked for its exact message.
        lut_argb_dynamic bad(1);
        FAIL() << "edge 1 accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Edge length must be at least 2");
    }
    EXPECT_THROW(lut_argb_dynamic(0), std::logic_error);

    lut_argb_dynamic t(5);
    // An edge of 5 holds 5 × 5 × 5 = 125 points, all zero until reset_to_identity.
    ASSERT_EQ(t.points.size(), 125u);
    EXPECT_EQ(t.get_point(4, 4, 4), (argb_color{0, 0, 0, 0}));
    EXPECT_TRUE(t.title.empty());
    t.reset_to_identity();
    // Red slowest, blue fastest; grid index k stands for k / 4.
    EXPECT_EQ(t.points[(1 * 5 + 2) * 5 + 3], (argb_color{1.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(t.get_point(4, 0, 4), (argb_color{1.0f, 1.0f, 0.0f, 1.0f}));
    // Index 5 is one past the last index of a 5-edge table.
    EXPECT_THROW(t.get_point(5, 0, 0), std::out_of_range);
}

TEST(LutArgbDynamic, Edge32RoundTripIsExact)
{
    const auto source = test::random_table(11, 0.25f);
    const lut_argb_dynamic dynamic = lut_argb_dynamic::from_lut_argb32(*source);
    EXPECT_EQ(dynamic.edge, 32u);
    // With an edge of 32 no resampling takes place, so the test demands exact equality rather than
    // a tolerance.
    EXPECT_TRUE(test::tables_identical(dynamic.resample_to_lut_argb32(), *source));
}

TEST(LutArgbDynamic, ResamplingIsTrilinearOnAllFourChannels)
{
    // Edges from the smallest, 2, up to 33, past 32, so the 32 table is resampled both up and
    // down; n also seeds each table.
    for (std::uint64_t n : {2u, 3u, 17u, 33u}) {
        const lut_argb_dynamic t = random_dynamic(n, std::uint32_t(n));
        const lut_argb<32> table = t.resample_to_lut_argb32();
        // Strides of 3, 5 and 7 sample a spread of grid points without visiting all 32768.
        for (std::size_t i = 0; i < 32; i += 3)
            for (std::size_t j = 0; j < 32; j += 5)
                for (std::size_t k = 0; k < 32; k += 7) {
                    // Index i of the 32-edge table stands for i / 31, the fraction given to the
                    // reference.
                    const argb_color want = reference_point(t, i / 31.0, j / 31.0, k / 31.0);
                    const argb_color got = table[lut_argb<32>::index(i, j, k)];
                    EXPECT_NEAR(got.a, want.a, 2e-6) << n;
                    EXPECT_NEAR(got.r, want.r, 2e-6) << n;
                    EXPECT_NEAR(got.g, want.g, 2e-6) << n;
                    EXPECT_NEAR(got.b, want.b, 2e-6) << n;
                }
        // The corners are the source corners.
        EXPECT_NEAR(table[lut_argb<32>::index(31, 0, 31)].g, t.get_point(n - 1, 0, n - 1).g, 1e-6);
    }
    // To 17, as the writers need it.
    const lut_argb_dynamic t = random_dynamic(32, 3);
    const lut_argb_dynamic small = t.resample(17);
    EXPECT_EQ(small.points.size(), 4913u);
    // On a 17 edge, index k stands for k / 16, so point (5, 9, 16) is checked at those fractions.
    const argb_color want = reference_point(t, 5 / 16.0, 9 / 16.0, 16 / 16.0);
    EXPECT_NEAR(small.get_point(5, 9, 16).r, want.r, 2e-6);
}

TEST(LutArgbDynamic, PointsThatDoNotMatchTheEdgeAreRefused)
{
    lut_argb_dynamic t(4);
    // Ten points cannot form a 4-edge cube of 64, so both calls that walk the points throw.
    t.points.resize(10);
    EXPECT_THROW(t.resample_to_lut_argb32(), std::logic_error);
    EXPECT_THROW(t.reset_to_identity(), std::logic_error);
}
