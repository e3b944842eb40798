/*
 * Gives the OpenFX bundle tests their shared fixture: the bundle path from a build-time macro, a
 * collector of the plug-in's debug lines on stderr, a helper that runs load and both describe
 * actions, and a builder of instances whose source image holds a fixed pattern. The header
 * declares debug before host, so LUMIVEX_DEBUG_OUTPUT is already set when the host is constructed.
 * text() drains and restarts the capture, so later calls see everything written since
 * construction.
 */
#include "tests/ofx_plugins/ofx_bundle_fixture.h"

#include <cmath>
#include <cstdlib>

namespace zt1::ofxtest {

std::string bundle_path() { return LUMIVEX_OFX_TEST_BUNDLE; }

// LUMIVEX_TEST_NO_CAPTURE leaves stderr alone (a sanitizer report written
// to a captured stderr is lost with the process); tests of debug lines then fail.
debug_capture::debug_capture() : active_(std::getenv("LUMIVEX_TEST_NO_CAPTURE") == nullptr)
{
    // The overwrite flag 1 replaces any value already in the environment. The variable is set even
    // when capture is off, so the output still reaches stderr.
    setenv("LUMIVEX_DEBUG_OUTPUT", "stderr", 1);
    if (active_) ::testing::internal::CaptureStderr();
}

debug_capture::~debug_capture()
{
    if (active_) ::testing::internal::GetCapturedStderr();
    unsetenv("LUMIVEX_DEBUG_OUTPUT");
}

const std::string& debug_capture::text()
{
    // With capture off, text_ stays empty, so contains() and count() find nothing.
    if (!active_) return text_;
    // GetCapturedStderr ends the capture, so the next line starts it again to keep collecting.
    text_ += ::testing::internal::GetCapturedStderr();
    ::testing::internal::CaptureStderr();
    return text_;
}

std::size_t debug_capture::count(const std::string& part)
{
    const std::string& all = text();
    std::size_t n = 0;
    // Searching again from at + part.size() counts only non-overlapping hits, so "aa" is found
    // twice in "aaaa".
    for (auto at = all.find(part); at != std::string::npos; at = all.find(part, at + part.size())) ++n;
    return n;
}

void OfxBundle::start()
{
    // An ASSERT failure returns from start() only, not from the calling test.
    ASSERT_EQ(host.load(bundle_path()), kOfxStatOK);
    ASSERT_EQ(host.describe(), kOfxStatOK);
    ASSERT_EQ(host.describe_in_context(), kOfxStatOK);
}

image_buffer::rgba OfxBundle::pattern(int x, int y, int bits)
{
    const double top = bits == 8 ? 255.0 : bits == 16 ? 65535.0 : 1.0;
    // A non-negative modulo, so negative coordinates still give values in [0, n), as in step(-1,
    // 3) = 2.
    auto step = [](int v, int n) { return ((v % n) + n) % n; };
    // At x = 1, y = 1 this gives r = 10/10 = 1.0, g = 3/4 = 0.75, b = 1/4 = 0.25 and a = 0.5,
    // which at 8 bits round to 255, 191, 64 and 128.
    const double r = step(x * 7 + y * 3, 11) / 10.0, g = step(x + 2 * y, 5) / 4.0, b = step(y, 3) / 4.0;
    const double a = step(x + y, 2) ? 1.0 : 0.5;
    if (bits == 32) return {r, g, b, a};
    return {std::round(r * top), std::round(g * top), std::round(b * top), std::round(a * top)};
}

effect& OfxBundle::instance_with(OfxRectI bounds, int bits, int padding, bool top_first)
{
    effect& e = host.new_instance();
    auto source = std::make_shared<image_buffer>(bounds, bits, padding, top_first);
    for (int y = bounds.y1; y < bounds.y2; ++y)
        for (int x = bounds.x1; x < bounds.x2; ++x) source->set_pixel(x, y, pattern(x, y, bits));
    auto output = std::make_shared<image_buffer>(bounds, bits, padding, top_first);
    // The pattern never produces 7 at any depth.
    output->fill({7, 7, 7, 7});
    e.clip_at("Source").attach(source);
    e.clip_at("Output").attach(output);
    // This is an EXPECT because ASSERT cannot be used in a function that returns a reference.
    EXPECT_EQ(host.create_instance(e), kOfxStatOK);
    return e;
}

std::string OfxBundle::stored_state(effect& instance)
{
    EXPECT_EQ(host.instance_changed(instance, "Open GUI"), kOfxStatOK);
    // The render covers the whole source image.
    const OfxRectI b = instance.clip_at("Source").image()->bounds();
    EXPECT_EQ(host.render(instance, 0.0, b), kOfxStatOK);
    return instance.params().at("binaryStateParam").text();
}

}  // namespace zt1::ofxtest
