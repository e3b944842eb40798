// The pixel functions: conversions in and out, and values outside 0..1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "aex_plugins/aex_param_mapping.h"
#include "aex_plugins/aex_render.h"
#include "platform/aesdk/ae_constants.h"
#include "framework/ccomponent_v1.h"

using namespace zt1;

namespace {

// Returns a fixed colour, or clamps red, green and blue to 1 (an identity
// table) and passes alpha through.
class fixed_component : public ccomponent_v1 {
public:
    // With identity off, process_pixel ignores its input and returns result, so a test can feed
    // any float, NaN included, into the output conversion.
    bool identity = true;
    argb_color result;
    void process_pixel(std::int64_t, std::int64_t, const argb_color& in, argb_color& out) override
    {
        out = identity ? argb_color{in.a, std::min(in.r, 1.0f), std::min(in.g, 1.0f), std::min(in.b, 1.0f)} : result;
    }
};

}  // namespace

TEST(AexPixelConversion, ChannelsAreLimitedBeforeTruncation)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct row {
        float v;
        int c8;
        int c16;
    };
    // The 8-bit side scales by 255, cuts down and caps at 255. The 16-bit side scales by 32767 and
    // cuts down, but gives 32768 only once the product reaches 32768, so 1.0 gives 32767 while 2.0
    // and 32768/32767 give 32768. NaN, negatives and -inf give 0.
    for (const row& r : {row{0.0f, 0, 0}, row{1.0f, 255, 32767}, row{0.5f, 127, 16383}, row{-0.5f, 0, 0},
                         row{2.0f, 255, 32768}, row{1e30f, 255, 32768}, row{nan, 0, 0}, row{-inf, 0, 0},
                         row{inf, 255, 32768}, row{32768.0f / 32767.0f, 255, 32768}}) {
        EXPECT_EQ(aex_channel8(r.v), r.c8) << r.v;
        EXPECT_EQ(aex_channel16(r.v), r.c16) << r.v;
    }
}

TEST(AexPixelConversion, IdentityKeepsEightBitPixelsWithinOneLevelBelow)
{
    fixed_component c;
    aex_pixel_job job{&c, nullptr};
    PF_Pixel in{255, 0, 128, 255};
    PF_Pixel out{};
    // Green 128 becomes 128/255 and is scaled back by 255. Float rounding can land just below 128
    // and cut down to 127, so either value is accepted.
    EXPECT_EQ(aex_process_pixel8(&job, 0, 0, &in, &out), PF_Err_NONE);
    EXPECT_EQ(out.alpha, 255);
    EXPECT_EQ(out.red, 0);
    EXPECT_TRUE(out.green == 128 || out.green == 127);
    EXPECT_EQ(out.blue, 255);
}

TEST(AexPixelConversion, SixteenBitWhiteComesBackAs32767ExceptPassedAlpha)
{
    fixed_component c;
    aex_pixel_job job{&c, nullptr};
    // fixed_component passes alpha unclamped, so 32768/32767 goes back to exactly 32768. Red,
    // green and blue are clamped to 1.0 and return as 32767.
    PF_Pixel16 in{32768, 32768, 32768, 32768};
    PF_Pixel16 out{};
    EXPECT_EQ(aex_process_pixel16(&job, 3, 4, &in, &out), PF_Err_NONE);
    EXPECT_EQ(out.alpha, 32768);
    EXPECT_EQ(out.red, 32767);
    EXPECT_EQ(out.green, 32767);
    EXPECT_EQ(out.blue, 32767);
}

TEST(AexPixelConversion, OutOfRangeResultsAreClampedNotWrapped)
{
    fixed_component c;
    aex_pixel_job job{&c, nullptr};
    c.identity = false;
    // NaN alpha and red -3 give 0, green 7 gives the top value, and blue 0.5 gives 127 or 16383,
    // so nothing wraps around.
    c.result = {std::numeric_limits<float>::quiet_NaN(), -3.0f, 7.0f, 0.5f};
    PF_Pixel in{1, 2, 3, 4};
    PF_Pixel out{};
    aex_process_pixel8(&job, 0, 0, &in, &out);
    EXPECT_EQ(out.alpha, 0);
    EXPECT_EQ(out.red, 0);
    EXPECT_EQ(out.green, 255);
    EXPECT_EQ(out.blue, 127);
    PF_Pixel16 in16{1, 2, 3, 4};
    PF_Pixel16 out16{};
    aex_process_pixel16(&job, 0, 0, &in16, &out16);
    EXPECT_EQ(out16.alpha, 0);
    EXPECT_EQ(out16.red, 0);
    EXPECT_EQ(out16.green, 32768);
    EXPECT_EQ(out16.blue, 16383);
}
