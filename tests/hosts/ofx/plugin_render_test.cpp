// Renders through a real plug-in binary: pixel depths, padded and negative
// row bytes, windows past the source, parameters at the render time, host
// threads, failures and abort.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>

#include "tools/ofx_host/plugin_host.h"

namespace zt1::ofxhost {
namespace {

// What the test plug-in makes of one component, in its own float steps.
double inverted(double stored, int bits)
{
    // A 32-bit component is inverted in float precision, so the expected value carries the same
    // float rounding as the plug-in's result.
    if (bits == 32) return 1.0f - static_cast<float>(stored);
    const float top = bits == 8 ? 255.0f : 65535.0f;
    // Integer depths are brought into 0..1 by the depth's top value, inverted, then scaled back
    // and rounded; for 8 bits a stored 200 gives about 0.784, then 0.216, then 55.
    float v = static_cast<float>(stored) / top;
    // This blend with an amount of 1 comes to 1 - v, but it is written in the plug-in's form so
    // that each float step matches exactly.
    v = 1.0f * (1.0f - v) + (1.0f - 1.0f) * v;
    return std::roundf(v * top);
}

// Builds the test pattern: red steps in tenths over a cycle of 11, green in quarters, blue in
// halves, and alpha is 0.5. At integer depths each value is scaled and rounded half away from
// zero, so green at (2, 0) is 0.5 and becomes 128 at 8 bits, and alpha becomes 128 at 8 bits and
// 32768 at 16.
image_buffer::rgba sample(int x, int y, int bits)
{
    const double top = bits == 8 ? 255.0 : bits == 16 ? 65535.0 : 1.0;
    const double r = ((x * 7 + y * 3) % 11) / 10.0, g = ((x + y) % 5) / 4.0, b = (y % 3) / 2.0;
    if (bits == 32) return {r, g, b, 0.5};
    return {std::round(r * top), std::round(g * top), std::round(b * top), std::round(0.5 * top)};
}

class PluginRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test needs the binary loaded and described in its context; a fatal failure here
        // keeps the test body from running on a half-prepared host.
        ASSERT_EQ(host.load(LUMIVEX_INVERT_PLUGIN), kOfxStatOK);
        ASSERT_EQ(host.describe(), kOfxStatOK);
        ASSERT_EQ(host.describe_in_context(), kOfxStatOK);
    }

    // An instance with a source of the test pattern and an output of the same shape.
    effect& instance_with(OfxRectI bounds, int bits, int padding = 0, bool top_first = false)
    {
        // The source is filled over its whole bounds before the instance is created, and the
        // output is attached as created.
        effect& e = host.new_instance();
        auto source = std::make_shared<image_buffer>(bounds, bits, padding, top_first);
        for (int y = bounds.y1; y < bounds.y2; ++y)
            for (int x = bounds.x1; x < bounds.x2; ++x) source->set_pixel(x, y, sample(x, y, bits));
        e.clip_at("Source").attach(source);
        e.clip_at("Output").attach(std::make_shared<image_buffer>(bounds, bits, padding, top_first));
        // This is EXPECT and not ASSERT because the helper returns a reference, and ASSERT can
        // only return from a void function.
        EXPECT_EQ(host.create_instance(e), kOfxStatOK);
        return e;
    }

    // The colour components must equal inverted() of the source at the source's depth, and alpha
    // must pass through unchanged. The guard checks fail if anything was written outside either
    // buffer.
    static void expect_inverted(effect& e, OfxRectI window)
    {
        auto& in = *e.clip_at("Source").image();
        auto& out = *e.clip_at("Output").image();
        for (int y = window.y1; y < window.y2; ++y)
            for (int x = window.x1; x < window.x2; ++x) {
                auto s = in.pixel(x, y), o = out.pixel(x, y);
                // ASSERT returns from this helper at the first wrong component, so a bad render
                // reports one failure instead of one per pixel.
                for (int c = 0; c < 3; ++c) ASSERT_EQ(o[c], inverted(s[c], in.bits())) << x << "," << y << " c" << c;
                ASSERT_EQ(o[3], s[3]);
            }
        EXPECT_TRUE(out.guards_intact());
        EXPECT_TRUE(in.guards_intact());
    }

    plugin_host host;
};

TEST_F(PluginRender, EveryDepthAndRowLayoutRendersEveryPixelInPlace)
{
    // Each layout pairs a depth with a row padding and a row order; top_first stores the top row
    // first.
    struct {
        int bits, padding;
        bool top_first;
    } layouts[] = {{8, 0, false},  {8, 5, false},  {8, 0, true},    {16, 12, true},
                   {16, 0, false}, {32, 0, false}, {32, 48, false}, {32, 16, true}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(::testing::Message() << l.bits << " bits, padding " << l.padding << ", top first " << l.top_first);
        // The bounds start at x = -3, so pixel addressing cannot assume a zero origin.
        const OfxRectI bounds{-3, 2, 13, 11};
        effect& e = instance_with(bounds, l.bits, l.padding, l.top_first);
        ASSERT_EQ(host.render(e, 0.0, bounds), kOfxStatOK);
        expect_inverted(e, bounds);
        // Destroying each instance inside the loop lets the final check confirm that every image
        // handed out over all eight renders was released.
        host.destroy_instance(e);
    }
    EXPECT_EQ(host.outstanding_images(), 0u);
}

TEST_F(PluginRender, PackedRowsAreAssumedOnlyWhenRowBytesAreMissing)
{
    const OfxRectI bounds{0, 0, 6, 4};
    effect& e = instance_with(bounds, 32);
    // With row bytes left out of both clips, the plug-in must fall back to packed rows, which
    // match these unpadded buffers.
    e.clip_at("Source").omit_row_bytes = true;
    e.clip_at("Output").omit_row_bytes = true;
    ASSERT_EQ(host.render(e, 0.0, bounds), kOfxStatOK);
    expect_inverted(e, bounds);
}

TEST_F(PluginRender, AWindowPastTheSourceLeavesTheRestOfTheOutputAlone)
{
    effect& e = host.new_instance();
    // The source covers only 2..6 on each axis, the output covers 0..8, and the render window of
    // -4..12 runs past both.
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
            bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            // Source pixels hold 0.25 and invert to 0.75; every other output pixel must keep its
            // fill of 9.
            EXPECT_EQ(output->pixel(x, y)[0], inside ? 0.75 : 9.0) << x << "," << y;
        }
    EXPECT_TRUE(output->guards_intact());
}

TEST_F(PluginRender, ParametersAreReadAtTheRenderTime)
{
    const OfxRectI bounds{0, 0, 2, 1};
    effect& e = instance_with(bounds, 32);
    auto& amount = e.params().at("Amount");
    // Amount is 0 at time 4. The single Tint key at time 8 gives 0.5 at both render times, as the
    // expected values show.
    amount.set_value_at(4.0, {{}, {0.0}, {}});
    e.params().at("Tint").set_key(8.0, {{}, {0.5, 0.5, 0.5, 1.0}, {}});
    auto& in = *e.clip_at("Source").image();
    auto& out = *e.clip_at("Output").image();

    ASSERT_EQ(host.render(e, 4.0, bounds), kOfxStatOK);
    // Source red at (1, 0) is 0.7. At time 4 the expected value is the untouched red times the
    // tint, 0.35; at time 5 Amount is no longer 0, so the expected value is the inverse times the
    // tint, 0.15.
    EXPECT_EQ(out.pixel(1, 0)[0], static_cast<float>(in.pixel(1, 0)[0]) * 0.5f) << "amount 0 at time 4, tint key";
    ASSERT_EQ(host.render(e, 5.0, bounds), kOfxStatOK);
    EXPECT_EQ(out.pixel(1, 0)[0], (1.0f - static_cast<float>(in.pixel(1, 0)[0])) * 0.5f);
    // Amount was asked for at exactly time 4 only once, by the first render.
    EXPECT_EQ(host.log().count("paramGetValueAtTime Amount 4"), 1u);
}

TEST_F(PluginRender, ThreadsSplitTheWindowIntoBandsThatTogetherCoverIt)
{
    const OfxRectI bounds{0, 0, 37, 64};
    effect& e = instance_with(bounds, 16, 4, true);
    // With six host threads, the 64 rows cannot split evenly into six bands, and expect_inverted
    // finds any row that no band covered.
    ASSERT_EQ(host.render(e, 0.0, bounds, 6), kOfxStatOK);
    expect_inverted(e, bounds);
    // Each of the six bands ran its own render action, and each returned 0.
    EXPECT_EQ(host.log().count("action OfxImageEffectActionRender = 0"), 6u);
    EXPECT_EQ(host.outstanding_images(), 0u);
}

TEST_F(PluginRender, TwoInstancesRenderOnTwoThreadsAtOnce)
{
    const OfxRectI bounds{0, 0, 64, 48};
    effect& a = instance_with(bounds, 32);
    effect& b = instance_with(bounds, 8, 3);
    // Both statuses start at -1, so a thread that never rendered fails the checks. Each loop stops
    // at its first failure, so the status kept is the failing one.
    OfxStatus status_a = -1, status_b = -1;
    std::thread first([&] {
        // Instance a asks for two threads of its own, while b passes no thread count; the loop
        // index serves as the render time.
        for (int i = 0; i < 5 && status_a != kOfxStatFailed; ++i) status_a = host.render(a, i, bounds, 2);
    });
    std::thread second([&] {
        for (int i = 0; i < 5 && status_b != kOfxStatFailed; ++i) status_b = host.render(b, i, bounds);
    });
    first.join();
    second.join();
    EXPECT_EQ(status_a, kOfxStatOK);
    EXPECT_EQ(status_b, kOfxStatOK);
    expect_inverted(a, bounds);
    expect_inverted(b, bounds);
}

TEST_F(PluginRender, FailuresAndAbortAreReportedAndImagesReleased)
{
    const OfxRectI bounds{0, 0, 4, 4};
    effect& e = instance_with(bounds, 32);
    auto& out = *e.clip_at("Output").image();

    // The failing Source fetch comes after the Output image was already fetched, so this checks
    // that images are released on the error path.
    e.clip_at("Source").fail_get_image = true;
    EXPECT_EQ(host.render(e, 0.0, bounds), kOfxStatFailed);
    EXPECT_EQ(host.outstanding_images(), 0u) << "the output fetched before the failure is released";
    e.clip_at("Source").fail_get_image = false;

    // A half-float source depth is refused with a format error rather than rendered.
    e.clip_at("Source").depth_override = kOfxBitDepthHalf;
    EXPECT_EQ(host.render(e, 0.0, bounds), kOfxStatErrFormat);
    e.clip_at("Source").depth_override.reset();

    // While the host reports aborting, render still returns OK. Source red at (0, 0) is 0, so any
    // inverted write would leave 1.0 where the untouched 0.0 is expected.
    host.set_aborting(true);
    EXPECT_EQ(host.render(e, 0.0, bounds), kOfxStatOK);
    EXPECT_GE(host.abort_calls(), 1);
    EXPECT_EQ(out.pixel(0, 0)[0], 0.0) << "an aborted render writes nothing";
    EXPECT_EQ(host.outstanding_images(), 0u);
}

}  // namespace
}  // namespace zt1::ofxhost
