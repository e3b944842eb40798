/*
 * Checks the conversions between Photoshop samples and floats. 8-bit samples run 0 to 255 and
 * 16-bit ones 0 to 32768, and each value must round-trip exactly. Writes clamp to the range, and
 * NaN and both infinities give 0.
 */
#include "ps_plugins/ps_samples.h"

#include <gtest/gtest.h>

#include <limits>

namespace zt1 {
namespace {

TEST(PsSamples, EverySampleValueRoundTrips)
{
    for (int v = 0; v <= 32768; ++v)
        ASSERT_EQ(ps_float_to_sample16(ps_sample16_to_float(static_cast<std::uint16_t>(v))), v) << v;
    for (int v = 0; v <= 255; ++v)
        ASSERT_EQ(ps_float_to_sample8(ps_sample8_to_float(static_cast<std::uint8_t>(v))), v) << v;
    EXPECT_EQ(ps_sample16_to_float(32768), 1.0f);
    // Zero at 16 bits maps just below 0.0, yet the loop above still proves it writes back as 0.
    EXPECT_LT(ps_sample16_to_float(0), 0.0f);
    EXPECT_EQ(ps_sample8_to_float(255), 1.0f);
}

TEST(PsSamples, WritesClampAndTreatNonFiniteAsBlack)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct sample_case {
        float f;
        std::uint8_t eight;
        std::uint16_t sixteen;
    };
    // 0.5 gives 127 at 8 bits but 16384 at 16 bits, the exact half of 32768.
    for (const sample_case& c :
         {sample_case{nan, 0, 0}, sample_case{inf, 0, 0}, sample_case{-inf, 0, 0}, sample_case{0.0f, 0, 0},
          sample_case{-0.5f, 0, 0}, sample_case{-1e30f, 0, 0}, sample_case{1.0f, 255, 32768},
          sample_case{1.5f, 255, 32768}, sample_case{1e30f, 255, 32768}, sample_case{0.5f, 127, 16384}}) {
        EXPECT_EQ(ps_float_to_sample8(c.f), c.eight) << c.f;
        EXPECT_EQ(ps_float_to_sample16(c.f), c.sixteen) << c.f;
    }
}

TEST(PsSamples, SelectionsOfBothDepthsGiveZeroToOne)
{
    EXPECT_EQ(ps_mask8_to_float(0), 0.0f);
    EXPECT_EQ(ps_mask8_to_float(255), 1.0f);
    EXPECT_EQ(ps_mask16_to_float(0), 0.0f);
    EXPECT_EQ(ps_mask16_to_float(16384), 0.5f);
    EXPECT_EQ(ps_mask16_to_float(32768), 1.0f);
    // 16-bit masks above 32768 clamp to 1.
    EXPECT_EQ(ps_mask16_to_float(65535), 1.0f);
}

}  // namespace
}  // namespace zt1
