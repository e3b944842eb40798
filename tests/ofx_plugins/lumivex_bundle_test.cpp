// The real Lumivex.ofx end to end: its exports and record, the product's host
// parameters, a themed render that equals the product's own process_pixel,
// bypass at every depth and the product state through "binaryStateParam".
#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "effect/create_ccomponent.h"
#include "effect/lumivex.h"
#include "framework/chost_v1.h"
#include "tests/support/scoped_temp_folder.h"
#include "tests/theme/theme_test_tables.h"
#include "theme/lumivex_theme_state_serializer_v1.h"
#include "tools/ofx_host/plugin_host.h"

namespace zt1::ofxtest {
namespace {

using namespace ofxhost;

// Loads the built bundle once per test through the in-process host, and builds effect instances
// with chosen parameters, depth and pictures.
class LumivexBundle : public ::testing::Test {
protected:
    // APPDATA points at a fresh temporary folder from before the bundle loads until TearDown.
    // Load, describe and describe-in-context must each succeed in that order, or the test stops.
    void SetUp() override
    {
        ASSERT_FALSE(appdata.path().empty());
        ::setenv("APPDATA", appdata.path().c_str(), 1);
        ASSERT_EQ(host.load(LUMIVEX_OFX_BUNDLE), kOfxStatOK);
        ASSERT_EQ(host.describe(), kOfxStatOK);
        ASSERT_EQ(host.describe_in_context(), kOfxStatOK);
    }
    void TearDown() override { ::unsetenv("APPDATA"); }

    // A float picture of smooth ramps and a few out-of-range values.
    static image_buffer::rgba sample(int x, int y)
    {
        // Example: sample(47, 31) is {1.0, 1.0, 5/16, 0.25}, since (235 + 93) % 17 = 5 and 78 is
        // even. At 320 wide, x / 47 reaches about 6.8, well out of range.
        return {x / 47.0, y / 31.0, ((x * 5 + y * 3) % 17) / 16.0, (x + y) % 2 ? 1.0 : 0.25};
    }

    effect& instance_with(OfxRectI bounds, int bits, const std::vector<std::pair<const char*, double>>& values,
                          const std::string& state = "")
    {
        // Booleans take integers and every other parameter takes reals. The state text is set even
        // when empty.
        effect& e = host.new_instance();
        for (const auto& [name, value] : values) {
            parameter& p = e.params().at(name);
            if (p.type() == kOfxParamTypeBoolean)
                p.set_ints({static_cast<int>(value)});
            else
                p.set_reals({value});
        }
        e.params().at("binaryStateParam").set_text(state);
        // Integer depths clamp to 1 and scale: 0.5 at 8 bits gives round(127.5) = 128. Float
        // pixels keep their out-of-range values.
        const double top = bits == 8 ? 255.0 : bits == 16 ? 65535.0 : 1.0;
        auto source = std::make_shared<image_buffer>(bounds, bits, bits == 8 ? 3 : 0, bits == 16);
        for (int y = bounds.y1; y < bounds.y2; ++y)
            for (int x = bounds.x1; x < bounds.x2; ++x) {
                auto v = sample(x, y);
                if (bits != 32)
                    for (auto& c : v) c = std::round(std::min(c, 1.0) * top);
                source->set_pixel(x, y, v);
            }
        e.clip_at("Source").attach(source);
        e.clip_at("Output").attach(std::make_shared<image_buffer>(bounds, bits, bits == 8 ? 3 : 0, bits == 16));
        // EXPECT rather than ASSERT, because the function must still return the reference.
        EXPECT_EQ(host.create_instance(e), kOfxStatOK);
        return e;
    }

    std::string stored_state(effect& e)
    {
        // The state text is read only after an "Open GUI" change and a full render of the
        // instance.
        EXPECT_EQ(host.instance_changed(e, "Open GUI"), kOfxStatOK);
        EXPECT_EQ(host.render(e, 0.0, e.clip_at("Source").image()->bounds()), kOfxStatOK);
        return e.params().at("binaryStateParam").text();
    }

    // Declared before host, so the temporary folder is destroyed after the host.
    test::scoped_temp_folder appdata;
    plugin_host host;
};

TEST_F(LumivexBundle, TheRecordNamesTheProduct)
{
    // The binary must sit at its Linux x86-64 place inside the bundle.
    EXPECT_NE(std::string(LUMIVEX_OFX_BUNDLE).find("Lumivex.ofx.bundle/Contents/Linux-x86-64/Lumivex.ofx"),
              std::string::npos);
    EXPECT_STREQ(host.plugin().pluginIdentifier, "com.zentaro.lumivexofx");
    EXPECT_EQ(host.plugin().pluginVersionMajor, 1u);
    EXPECT_EQ(host.plugin().pluginVersionMinor, 1u);
    EXPECT_EQ(host.descriptor().properties().string(kOfxPropLabel), "Lumivex");
    EXPECT_EQ(host.descriptor().properties().string(kOfxImageEffectPluginPropGrouping), "Zentaro");
}

TEST_F(LumivexBundle, EightHostParametersWithTheProductsRangesAndDefaults)
{
    auto& set = host.context_descriptor().params();
    std::vector<std::string> names;
    for (auto* p : set.all()) names.push_back(p->name());
    // The order of the descriptor's parameters is checked as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"Open GUI", "binaryStateParam", "Global Bypass", "Angle", "Strength",
                                               "Hue", "Chroma", "Luminance"}));
    auto& bypass = set.at("Global Bypass");
    EXPECT_EQ(bypass.type(), kOfxParamTypeBoolean);
    EXPECT_EQ(bypass.properties().integer(kOfxParamPropDefault), 0);
    // Bypass is a hidden boolean, while the five numeric parameters are shown, with display ranges
    // equal to their limits.
    EXPECT_EQ(bypass.properties().integer(kOfxParamPropSecret), 1);
    struct {
        const char* name;
        double min, max, def;
    } ranges[] = {{"Angle", 0, 360, 0},
                  {"Strength", 0, 100, 0},
                  {"Hue", 0, 200, 100},
                  {"Chroma", 0, 200, 100},
                  {"Luminance", 0, 200, 100}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.name);
        auto& p = set.at(r.name);
        EXPECT_EQ(p.type(), kOfxParamTypeDouble);
        EXPECT_EQ(p.properties().real(kOfxParamPropMin), r.min);
        EXPECT_EQ(p.properties().real(kOfxParamPropMax), r.max);
        EXPECT_EQ(p.properties().real(kOfxParamPropDisplayMin), r.min);
        EXPECT_EQ(p.properties().real(kOfxParamPropDisplayMax), r.max);
        EXPECT_EQ(p.properties().real(kOfxParamPropDefault), r.def);
        EXPECT_EQ(p.properties().integer(kOfxParamPropSecret), 0);
    }
}

TEST_F(LumivexBundle, AThemedRenderEqualsTheProductsOwnPixelMapping)
{
    const std::vector<std::pair<const char*, double>> values = {
        {"Angle", 110.0}, {"Strength", 80.0}, {"Hue", 100.0}, {"Chroma", 120.0}, {"Luminance", 90.0}};

    // The same product in this process, with the same theme and values.
    std::shared_ptr<lumivex> product(create_ccomponent());
    // The in-process product gets a host holding only a weak reference back to it, then the same
    // values as floats and a render-setup event, before process_pixel is called.
    product->attach_host(std::make_shared<chost_v1>(std::weak_ptr<icomponent_v1>(product)));
    for (const auto& [name, value] : values) {
        auto p = product->get_parameter_by_name(name);
        ASSERT_NE(p, nullptr) << name;
        parameter_descriptor d = p->get_descriptor();
        d.value.f = static_cast<float>(value);
        p->set_descriptor(d, true);
    }
    product->handle_event(host_event(event_render_setup, invalid_id));

    // Small enough for one thread, and big enough to be shared out across
    // the host's multi-thread suite.
    for (const OfxRectI bounds : {OfxRectI{0, 0, 48, 32}, OfxRectI{0, 0, 320, 240}}) {
        SCOPED_TRACE(bounds.x2);
        effect& e = instance_with(bounds, 32, values);
        // The host's log counts "multiThread" calls. Sharing out is expected only for the 320 ×
        // 240 picture and only with more than one hardware thread.
        const std::size_t threads_before = host.log().count("multiThread");
        ASSERT_EQ(host.render(e, 0.0, bounds), kOfxStatOK);
        const bool shared_out = host.log().count("multiThread") > threads_before;
        EXPECT_EQ(shared_out, bounds.x2 == 320 && std::thread::hardware_concurrency() > 1);

        auto& out = *e.clip_at("Output").image();
        int changed = 0;
        for (int y = 0; y < bounds.y2; ++y)
            for (int x = 0; x < bounds.x2; ++x) {
                const auto s = sample(x, y);
                auto clamp = [](double v) { return std::clamp(static_cast<float>(v), 0.0f, 1.0f); };
                // The sample's RGBA is reordered to ARGB and clamped to [0, 1] as floats, so x =
                // 100 gives red 1.0f, as the plug-in sees it.
                const argb_color in{clamp(s[3]), clamp(s[0]), clamp(s[1]), clamp(s[2])};
                argb_color expected;
                product->process_pixel(x, y, in, expected);
                const auto got = out.pixel(x, y);
                // The host's result must equal the product's own mapping exactly, pixel by pixel.
                ASSERT_EQ(got, (image_buffer::rgba{expected.r, expected.g, expected.b, expected.a})) << x << "," << y;
                if (expected.r != in.r || expected.g != in.g || expected.b != in.b) ++changed;
            }
        // More than half the pixels must change, so an identity render cannot pass.
        EXPECT_GT(changed, bounds.x2 * bounds.y2 / 2) << "the theme recoloured the picture";
        host.destroy_instance(e);
    }
}

TEST_F(LumivexBundle, BypassIsIdentityAtEveryDepth)
{
    // The bounds start at x = -3, so negative coordinates are covered.
    const OfxRectI bounds{-3, 2, 21, 15};
    for (int bits : {32, 16, 8}) {
        SCOPED_TRACE(bits);
        // Bypass is set along with strong Angle and Strength values that would otherwise change
        // the picture.
        effect& e = instance_with(bounds, bits, {{"Global Bypass", 1}, {"Strength", 100.0}, {"Angle", 200.0}});
        ASSERT_EQ(host.render(e, 0.0, bounds), kOfxStatOK);
        auto& in = *e.clip_at("Source").image();
        auto& out = *e.clip_at("Output").image();
        for (int y = bounds.y1; y < bounds.y2; ++y)
            for (int x = bounds.x1; x < bounds.x2; ++x) {
                const auto expected = in.pixel(x, y);
                const auto got = out.pixel(x, y);
                // The identity table is exact to float rounding; integer depths round back exactly.
                for (int c = 0; c < 4; ++c) {
                    if (bits == 32)
                        ASSERT_NEAR(got[c], std::clamp(expected[c], 0.0, 1.0), 1e-6) << x << "," << y << " c" << c;
                    else
                        ASSERT_EQ(got[c], expected[c]) << x << "," << y << " c" << c;
                }
            }
        // The output buffer's own guards_intact check must still hold after the render.
        EXPECT_TRUE(out.guards_intact());
        host.destroy_instance(e);
    }
}

TEST_F(LumivexBundle, TheProductStateRoundTripsThroughBinaryStateParam)
{
    const OfxRectI bounds{0, 0, 4, 4};
    effect& first = instance_with(bounds, 32, {{"Angle", 45.0}, {"Strength", 60.0}});
    const std::string text = stored_state(first);
    // The state text has a fixed length. 5767836 / 4 × 3 = 4325877, exactly the decoded length, so
    // the text carries no padding.
    EXPECT_EQ(text.size(), 5767836u);
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    std::size_t length = 0;
    ASSERT_EQ(sodium_base642bin(bytes.data(), bytes.size(), text.c_str(), text.size(), nullptr, &length, nullptr,
                                sodium_base64_VARIANT_ORIGINAL),
              0);
    EXPECT_EQ(length, 4325877u);

    // A second instance given that text must store the same text and render the same pixel.
    effect& second = instance_with(bounds, 32, {{"Angle", 45.0}, {"Strength", 60.0}}, text);
    EXPECT_EQ(stored_state(second), text);
    EXPECT_EQ(second.clip_at("Output").image()->pixel(2, 2), first.clip_at("Output").image()->pixel(2, 2));
}

TEST_F(LumivexBundle, AStateWhoseThemeHoldsNumbersThatAreNotFiniteKeepsTheCurrentTheme)
{
    const OfxRectI bounds{0, 0, 16, 8};
    const std::vector<std::pair<const char*, double>> values = {{"Angle", 30.0}, {"Strength", 100.0}};
    effect& plain = instance_with(bounds, 32, values);
    ASSERT_EQ(host.render(plain, 0.0, bounds), kOfxStatOK);

    // The product's state as a host would keep it, with a theme record in it
    // that, were it taken, would blend into NaN.
    std::shared_ptr<lumivex> product(create_ccomponent());
    product->attach_host(std::make_shared<chost_v1>(std::weak_ptr<icomponent_v1>(product)));
    std::vector<std::uint8_t> state = product->get_state();
    // The theme record fills the last get_state_size() bytes, with one byte just before it. For a
    // 1000-byte state and a 100-byte record, that byte is at 899 and the record at 900 to 999.
    const std::size_t flag_at = state.size() - 1 - lumivex_theme_state_serializer_v1::get_state_size();
    // The first theme from the test table of unusable themes.
    const auto bad = test::unusable_themes(0x0bad0003u).front();
    ASSERT_TRUE(lumivex_theme_state_serializer_v1::write_theme_to_vector(*bad.theme, state, flag_at + 1));
    // The byte before the record is set to 1, the value this test uses to have the record offered
    // for loading.
    state[flag_at] = 1;
    std::string text(sodium_base64_encoded_len(state.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), state.data(), state.size(), sodium_base64_VARIANT_ORIGINAL);
    // sodium_base64_encoded_len counts the terminating NUL, which must not become part of the
    // parameter text.
    text.pop_back();

    effect& loaded = instance_with(bounds, 32, values, text);
    ASSERT_EQ(host.render(loaded, 0.0, bounds), kOfxStatOK);
    auto& expected = *plain.clip_at("Output").image();
    auto& got = *loaded.clip_at("Output").image();
    for (int y = 0; y < bounds.y2; ++y)
        for (int x = 0; x < bounds.x2; ++x) {
            for (const double c : got.pixel(x, y)) ASSERT_TRUE(std::isfinite(c)) << x << "," << y;
            // The loaded instance must render exactly like one with no state, with only finite
            // values.
            ASSERT_EQ(got.pixel(x, y), expected.pixel(x, y)) << x << "," << y << ": the built-in theme stays";
        }
}

}  // namespace
}  // namespace zt1::ofxtest

// The leak checker of this toolchain can crash at exit while it walks the
// thread-local blocks of the plug-in module and of the product linked here
// (glibc's dynamic thread vector); leaks are still searched for from every
// other root.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() { return "use_tls=0"; }
