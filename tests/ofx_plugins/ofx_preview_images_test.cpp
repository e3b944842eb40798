// The preview's image sets from an OpenFX float source holding the values
// float hosts hand over: NaN, infinities, values out of [0, 1].
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "effect/pixel_lookup.h"
#include "ofx_plugins/ofx_preview_worker.h"

namespace zt1 {
namespace {

using limits = std::numeric_limits<float>;

float nan_with_sign_and_payload()
{
    const std::uint32_t bits = 0xffc01234u;
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A 2 x 2 RGBA float source: v in every channel of the first pixel, 0.25 in the others.
std::vector<float> source_pixels(float v)
{
    std::vector<float> pixels(16, 0.25f);
    for (int c = 0; c < 4; ++c) pixels[c] = v;
    return pixels;
}

// The A, R, G, B floats of the top-left preview pixel.
std::vector<float> first_preview_pixel(std::vector<float>& pixels, std::size_t longest_side)
{
    const ofx_preview_source source{reinterpret_cast<unsigned char*>(pixels.data()), {0, 0, 2, 2}, 32, rgba_float};
    ofx_image_set set;
    ofx_build_preview_images(source, set, longest_side);
    if (!set.complete() || !set.source->has_pixels()) return {};
    // The first source row is the bottom one; the preview keeps that orientation.
    const auto* p = reinterpret_cast<const float*>(set.source->data);
    return {p[0], p[1], p[2], p[3]};
}

// A box of one pixel reads each value as the render path clamps it. A box of
// several clamps NaN and infinities first, as the render path would, but
// takes the mean of finite values as they are and clamps only the mean.
TEST(OfxPreviewImages, NonFiniteValuesAreClampedBeforeTheBoxMeanAndFiniteOnesAfterIt)
{
    const struct {
        const char* name;
        float value;
        float alone;  // a box of this pixel only: clamped
        float mean;   // a box of it and three pixels of 0.25
    } cases[] = {
        {"quiet NaN", limits::quiet_NaN(), 0.0f, 0.1875f},
        {"negative NaN with payload", nan_with_sign_and_payload(), 0.0f, 0.1875f},
        {"signalling NaN", limits::signaling_NaN(), 0.0f, 0.1875f},
        {"+inf", limits::infinity(), 1.0f, 0.4375f},
        {"-inf", -limits::infinity(), 0.0f, 0.1875f},
        // Finite values: the mean first, then the clamp (2 and -1 clamped first would give 0.4375
        // and 0.1875).
        {"largest float", limits::max(), 1.0f, 1.0f},
        {"lowest float", limits::lowest(), 0.0f, 0.0f},
        {"2", 2.0f, 1.0f, 0.6875f},
        {"-1", -1.0f, 0.0f, 0.0f},
        {"0.5", 0.5f, 0.5f, 0.3125f},
        {"smallest subnormal", limits::denorm_min(), limits::denorm_min(), 0.1875f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> pixels = source_pixels(c.value);
        const std::vector<float> alone = first_preview_pixel(pixels, 2);
        ASSERT_EQ(alone.size(), 4u);
        // The render path maps a colour channel of this value to the same.
        EXPECT_EQ(clamp_pixel_channel(c.value), c.alone);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(alone[k], c.alone) << "channel " << k;
            EXPECT_FALSE(std::signbit(alone[k])) << "channel " << k;
        }
        const std::vector<float> mean = first_preview_pixel(pixels, 1);
        ASSERT_EQ(mean.size(), 4u);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(mean[k], c.mean) << "channel " << k;
    }
}

}  // namespace
}  // namespace zt1
