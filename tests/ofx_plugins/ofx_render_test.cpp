// Rendering through the bundle: depth conversions, row layouts, windows past
// the images, render-time values, failures, and renders on host threads.
// The test component maps red * Strength / 50, 1 - green, blue + Steps / 10.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "tests/ofx_plugins/ofx_bundle_fixture.h"

namespace zt1::ofxtest {
namespace {

// Fixture for renders through the bundle's host. SetUp calls start() before each test. The helpers
// below work on single-pixel instances whose Output clip the tests read back.
class OfxRender : public OfxBundle {
protected:
    void SetUp() override { start(); }

    // An instance of one pixel holding the given stored components.
    effect& one_pixel(int bits, image_buffer::rgba value)
    {
        // The one-pixel window {0, 0, 1, 1} holds each case to a single value, so a case's
        // expected pixel is its input pushed through the mapping once.
        effect& e = instance_with({0, 0, 1, 1}, bits);
        e.clip_at("Source").image()->set_pixel(0, 0, value);
        return e;
    }
    image_buffer::rgba rendered(effect& e)
    {
        // EXPECT rather than ASSERT: a failed render is reported, yet the output pixel is still
        // returned, so the caller's value check also runs.
        EXPECT_EQ(host.render(e, 0.0, {0, 0, 1, 1}), kOfxStatOK);
        return e.clip_at("Output").image()->pixel(0, 0);
    }
};

// With Bypass on, the output must equal the source exactly. Each layout pairs a depth with row
// padding and a row order, and guards_intact must hold on both images after the render.
TEST_F(OfxRender, BypassIsIdentityAtEveryDepthAndRowLayout)
{
    struct {
        int bits, padding;
        bool top_first;
    } layouts[] = {{32, 0, false}, {32, 24, false}, {32, 0, true}, {16, 6, true},
                   {16, 0, false}, {8, 3, false},   {8, 0, true},  {8, 5, true}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(::testing::Message() << l.bits << " bits, padding " << l.padding << ", top first " << l.top_first);
        // An x1 of -2 and a y1 of 3 put the origin away from the first pixel, 11 x 7 pixels in
        // all, so every offset must be taken from the bounds.
        const OfxRectI bounds{-2, 3, 9, 10};
        effect& e = host.new_instance();
        e.params().at("Bypass").set_ints({1});
        auto source = std::make_shared<image_buffer>(bounds, l.bits, l.padding, l.top_first);
        for (int y = bounds.y1; y < bounds.y2; ++y)
            for (int x = bounds.x1; x < bounds.x2; ++x) source->set_pixel(x, y, pattern(x, y, l.bits));
        auto output = std::make_shared<image_buffer>(bounds, l.bits, l.padding, l.top_first);
        e.clip_at("Source").attach(source);
        e.clip_at("Output").attach(output);
        ASSERT_EQ(host.create_instance(e), kOfxStatOK);
        ASSERT_EQ(host.render(e, 0.0, bounds), kOfxStatOK);
        for (int y = bounds.y1; y < bounds.y2; ++y)
            for (int x = bounds.x1; x < bounds.x2; ++x)
                ASSERT_EQ(output->pixel(x, y), source->pixel(x, y)) << x << "," << y;
        EXPECT_TRUE(output->guards_intact());
        EXPECT_TRUE(source->guards_intact());
        host.destroy_instance(e);
    }
    // Once every layout's instance is destroyed, the host counts no image still outstanding from
    // any render.
    EXPECT_EQ(host.outstanding_images(), 0u);
}

TEST_F(OfxRender, RowsArePackedOnlyWhenTheHostGivesNoRowBytes)
{
    const OfxRectI bounds{0, 0, 5, 4};
    effect& e = instance_with(bounds, 16);
    // Without row bytes the rows must be read as packed: 5 pixels x 4 components x 2 bytes gives
    // 40 bytes a row at 16 bits.
    e.clip_at("Source").omit_row_bytes = true;
    e.clip_at("Output").omit_row_bytes = true;
    ASSERT_EQ(host.render(e, 0.0, bounds), kOfxStatOK);
    auto& in = *e.clip_at("Source").image();
    auto& out = *e.clip_at("Output").image();
    // Green maps to 1 - green, which at 16 bits is 65535 minus the stored value: a stored 1000
    // becomes 64535. A misread row stride would pair the wrong pixels.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(out.pixel(x, y)[1], 65535.0 - in.pixel(x, y)[1]) << x << "," << y;
}

// With Strength 100, red doubles, and blue's +0.5 implies Steps of 5 on these instances. An input
// of 1.5 is read as 1, giving red 2, green 0, blue 1.5 and alpha 1, and the float output keeps the
// values above 1. Negatives and NaN are read as 0, giving 0, 1, 0.5 and 0.
TEST_F(OfxRender, FloatInputIsClampedAndNaNIsBlackButFloatOutputIsNot)
{
    struct {
        image_buffer::rgba in, out;
    } cases[] = {
        {{0.25, 0.25, 0.25, 0.5}, {0.5, 0.75, 0.75, 0.5}},
        {{1.5, 1.5, 1.5, 1.5}, {2.0, 0.0, 1.5, 1.0}},
        {{-0.5, -1.0, -2.0, -1.0}, {0.0, 1.0, 0.5, 0.0}},
        {{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(), 0.0,
          std::numeric_limits<double>::quiet_NaN()},
         {0.0, 1.0, 0.5, 0.0}},
    };
    for (const auto& c : cases) {
        effect& e = one_pixel(32, c.in);
        e.params().at("Strength").set_reals({100.0});
        EXPECT_EQ(rendered(e), c.out);
        host.destroy_instance(e);
    }
}

// Stored values are divided by 255 or 65535 and written back as the nearest step, held to the
// range. At 8 bits and Strength 0, {200, 51, 0, 0} gives red 0, green 1 - 51/255 = 0.8 = 204 and
// blue 0.5 = 128. At 16 bits and Strength 100, red 40000/65535 x 2 is about 1.22 and blue
// 50000/65535 + 0.5 is about 1.26, so both are held at 65535.
TEST_F(OfxRender, IntegerDepthsConvertByTheirTopAndSaturateInsteadOfWrapping)
{
    struct {
        int bits;
        double strength;
        image_buffer::rgba in, out;
    } cases[] = {
        {8, 50.0, {255, 0, 0, 255}, {255, 255, 128, 255}},   // blue 0.5 is roundf(127.5) = 128
        {8, 100.0, {200, 255, 200, 17}, {255, 0, 255, 17}},  // doubled red and raised blue saturate at 255
        {8, 0.0, {200, 51, 0, 0}, {0, 204, 128, 0}},
        {16, 50.0, {65535, 65535, 0, 65535}, {65535, 0, 32768, 65535}},
        {16, 100.0, {40000, 0, 50000, 1}, {65535, 65535, 65535, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bits << " bits, strength " << c.strength);
        effect& e = one_pixel(c.bits, c.in);
        e.params().at("Strength").set_reals({c.strength});
        EXPECT_EQ(rendered(e), c.out);
        host.destroy_instance(e);
    }
}

// The source covers only 2 to 6 in x and y, while the window {-4, -4, 12, 12} reaches past both
// images. Inside the source, green becomes 1 - 0.25 = 0.75, and every other output pixel keeps the
// 9 it was filled with.
TEST_F(OfxRender, AWindowPastTheSourceLeavesTheRestOfTheOutputAsTheHostGaveIt)
{
    effect& e = host.new_instance();
    auto source = std::make_shared<image_buffer>(OfxRectI{2, 2, 6, 6}, 32);
    source->fill({0.25, 0.25, 0.25, 1});
    auto output = std::make_shared<image_buffer>(OfxRectI{0, 0, 8, 8}, 32);
    output->fill({9, 9, 9, 9});
    e.clip_at("Source").attach(source);
    e.clip_at("Output").attach(output);
    ASSERT_EQ(host.create_instance(e), kOfxStatOK);
    ASSERT_EQ(host.render(e, 0.0, {-4, -4, 12, 12}), kOfxStatOK);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            EXPECT_EQ(output->pixel(x, y)[1], inside ? 0.75 : 9.0) << x << "," << y;
        }
    EXPECT_TRUE(output->guards_intact());
    EXPECT_TRUE(debug.contains("OFX Render 16 16 1048609 "));
}

// Strength is keyed at times 4 and 8. Red 0.25 therefore gives 0.25 x 100 / 50 = 0.5 at time 4 and
// 0.25 x 25 / 50 = 0.125 at time 8, and the log must show the time-8 value read just once.
TEST_F(OfxRender, ValuesAreReadAtTheRenderTime)
{
    effect& e = one_pixel(32, {0.25, 0.5, 0.0, 1.0});
    e.params().at("Strength").set_key(4.0, {{}, {100.0}, {}});
    e.params().at("Strength").set_key(8.0, {{}, {25.0}, {}});
    ASSERT_EQ(host.render(e, 4.0, {0, 0, 1, 1}), kOfxStatOK);
    EXPECT_EQ(e.clip_at("Output").image()->pixel(0, 0)[0], 0.5);
    ASSERT_EQ(host.render(e, 8.0, {0, 0, 1, 1}), kOfxStatOK);
    EXPECT_EQ(e.clip_at("Output").image()->pixel(0, 0)[0], 0.125);
    EXPECT_EQ(host.log().count("paramGetValueAtTime Strength 8"), 1u);
}

TEST_F(OfxRender, HostValuesBeyondFloatAreLimitedAndNaNIsIgnored)
{
    // red = red * Strength / 50: the value the component took shows in the pixel.
    effect& e = one_pixel(32, {0.25, 0.5, 0.0, 1.0});
    // The cases run in order on one instance. NaN therefore keeps the 100 that 1e300 was limited
    // to, giving red 0.25 x 100 / 50 = 0.5, and HUGE_VAL gives the same. A value of 20 gives 0.25
    // x 20 / 50 = 0.1, and the negative extremes give Strength 0.
    const struct {
        double host_value;
        double red;
    } cases[] = {{1e300, 0.5}, {std::nan(""), 0.5}, {-1e300, 0.0}, {20.0, 0.1}, {-HUGE_VAL, 0.0}, {HUGE_VAL, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host_value);
        e.params().at("Strength").set_reals({c.host_value});
        EXPECT_FLOAT_EQ(rendered(e)[0], c.red);
    }
}

// A zero-width window {2, 0, 2, 4} and an inverted one {0, 3, 4, 1} fail like a missing image, but
// while the host is aborting the same calls report OK.
TEST_F(OfxRender, EmptyWindowsAndMissingImagesFailUnlessTheHostIsAborting)
{
    effect& e = instance_with({0, 0, 4, 4}, 32);
    for (bool aborting : {false, true}) {
        SCOPED_TRACE(aborting ? "aborting" : "not aborting");
        host.set_aborting(aborting);
        const OfxStatus expected = aborting ? kOfxStatOK : kOfxStatFailed;
        EXPECT_EQ(host.render(e, 0.0, {2, 0, 2, 4}), expected);
        EXPECT_EQ(host.render(e, 0.0, {0, 3, 4, 1}), expected);
        e.clip_at("Source").fail_get_image = true;
        EXPECT_EQ(host.render(e, 0.0, {0, 0, 4, 4}), expected);
        e.clip_at("Source").fail_get_image = false;
        e.clip_at("Output").fail_get_image = true;
        EXPECT_EQ(host.render(e, 0.0, {0, 0, 4, 4}), expected);
        e.clip_at("Output").fail_get_image = false;
    }
    // None of the eight calls reaches the component's render setup, and the output's first pixel
    // still holds its 7.0.
    EXPECT_FALSE(debug.contains("Notify event_render_setup"));
    EXPECT_EQ(e.clip_at("Output").image()->pixel(0, 0)[0], 7.0);
    EXPECT_EQ(host.outstanding_images(), 0u);
    // Across the eight calls there are six Source fetches; the two calls whose Output fetch fails
    // add none.
    EXPECT_EQ(host.log().count("clipGetImage Source"), 6u) << "no source is fetched when the output fails";
}

// Steps 10 throws a plain exception, 9 a std::bad_alloc and 8 an error code. Each maps to its own
// status (Failed, ErrMemory, or the code 7 itself) with a line in the debug output, and images are
// released in every case.
TEST_F(OfxRender, ExceptionsOfTheComponentBecomeFailuresNotSuccess)
{
    struct {
        int steps;
        OfxStatus status;
        const char* line;
    } cases[] = {{10, kOfxStatFailed, "Exception: steps at their maximum"},
                 {9, kOfxStatErrMemory, "Exception: std::bad_alloc"},
                 {8, 7, "OFX Plugin error code: 7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        effect& e = instance_with({0, 0, 2, 2}, 32);
        e.params().at("Steps").set_ints({c.steps});
        EXPECT_EQ(host.render(e, 0.0, {0, 0, 2, 2}), c.status);
        EXPECT_TRUE(debug.contains(c.line));
        EXPECT_EQ(host.outstanding_images(), 0u) << "released however the render ends";
        host.destroy_instance(e);
    }
}

// After an Open GUI change, only the next render stores binaryStateParam. The render at time 1
// stores nothing more and still writes the mapped output, green becoming 1 - green.
TEST_F(OfxRender, AnOpenGuiRequestIsServedByOneRenderOnly)
{
    effect& e = instance_with({0, 0, 2, 2}, 32);
    ASSERT_EQ(host.instance_changed(e, "Open GUI"), kOfxStatOK);
    ASSERT_EQ(host.render(e, 0.0, {0, 0, 2, 2}), kOfxStatOK);
    EXPECT_EQ(host.log().count("paramSetValue binaryStateParam"), 1u) << "the state is stored after the editor";
    ASSERT_EQ(host.render(e, 1.0, {0, 0, 2, 2}), kOfxStatOK);
    EXPECT_EQ(host.log().count("paramSetValue binaryStateParam"), 1u);
    EXPECT_EQ(e.clip_at("Output").image()->pixel(1, 1)[1], 1.0 - pattern(1, 1, 32)[1]);
}

// Each thread renders its own instance at times 0 to 7 and writes only its own status variable.
// Instance a is float; b is 8-bit with padding 3, rows top first and Strength 0.
TEST_F(OfxRender, TwoInstancesRenderOnTwoThreadsAtOnce)
{
    const OfxRectI bounds{0, 0, 96, 64};
    effect& a = instance_with(bounds, 32);
    effect& b = instance_with(bounds, 8, 3, true);
    b.params().at("Strength").set_reals({0.0});
    OfxStatus status_a = kOfxStatOK, status_b = kOfxStatOK;
    std::thread first([&] {
        for (int i = 0; i < 8; ++i)
            if (OfxStatus s = host.render(a, i, bounds); s != kOfxStatOK) status_a = s;
    });
    std::thread second([&] {
        for (int i = 0; i < 8; ++i)
            if (OfxStatus s = host.render(b, i, bounds); s != kOfxStatOK) status_b = s;
    });
    first.join();
    second.join();
    EXPECT_EQ(status_a, kOfxStatOK);
    EXPECT_EQ(status_b, kOfxStatOK);
    auto& out_a = *a.clip_at("Output").image();
    auto& out_b = *b.clip_at("Output").image();
    for (int y = 0; y < bounds.y2; ++y)
        for (int x = 0; x < bounds.x2; ++x) {
            // A factor of 1 on red means a's Strength is 50 here. For b, Strength 0 gives red 0,
            // and its green is 255 minus the stored green.
            ASSERT_EQ(out_a.pixel(x, y)[0], static_cast<float>(pattern(x, y, 32)[0]) * 1.0f);
            ASSERT_EQ(out_b.pixel(x, y)[0], 0.0);
            ASSERT_EQ(out_b.pixel(x, y)[1], 255.0 - pattern(x, y, 8)[1]);
        }
    EXPECT_TRUE(out_b.guards_intact());
}

}  // namespace
}  // namespace zt1::ofxtest
