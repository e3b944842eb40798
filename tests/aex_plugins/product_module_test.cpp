// Lumivex.aex itself, the adapter around the effect, through the fake host.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <cstring>
#include <string>

#include "effect/create_ccomponent.h"
#include "effect/lumivex.h"
#include "framework/chost_v1.h"
#include "framework/component_state.h"
#include "tests/hosts/aex/fake_aex_host.h"
#include "tests/hosts/aex/host_scenarios.h"
#include "tests/support/scoped_temp_folder.h"

using namespace zt1;
using namespace zt1::fake_aex;

namespace {

// Byte size of a full product state. The sequence data adds the 16-byte head that stored_state
// strips off.
constexpr std::size_t product_state_size = 4325877;

// Host indices of the product's parameters.
constexpr int bypass_index = 1;
// Angle, strength and hue follow bypass in declaration order. Chroma and luminance at 5 and 6 are
// not changed by these tests.
constexpr int angle_index = 2;
constexpr int strength_index = 3;
constexpr int hue_index = 4;

// Each test points APPDATA at its own temporary folder, and hosts keeps the chost_v1 objects made
// by component_with alive until the fixture ends.
class product_module : public ::testing::Test {
protected:
    // The last argument 1 overwrites any APPDATA the process already had, so the module cannot see
    // the user's real folder.
    void SetUp() override { ::setenv("APPDATA", appdata.path().c_str(), 1); }
    void TearDown() override { ::unsetenv("APPDATA"); }

    static const char* module() { return LUMIVEX_AEX_MODULE; }

    // The product component in this process, holding `state`, with its
    // table rebuilt as at frame set-up.
    std::shared_ptr<lumivex> component_with(const std::vector<std::uint8_t>& state)
    {
        // A second copy of the product component in this process, outside the adapter. Its host
        // holds it only through a weak_ptr, and h goes into hosts so it outlives this call. The
        // posted render set-up event prepares it the way frame set-up does, so its process_pixel
        // gives the reference output for the given state.
        auto c = std::shared_ptr<lumivex>(create_ccomponent());
        auto h = std::make_shared<chost_v1>(std::weak_ptr<icomponent_v1>(c));
        c->attach_host(h);
        // A state the component refuses fails the expectation, but the component is still
        // returned, and the pixel checks that follow will then disagree.
        EXPECT_TRUE(c->set_state(state, true));
        h->post_event(host_event(event_render_setup, invalid_id));
        hosts.push_back(h);
        return c;
    }

    static std::vector<std::uint8_t> stored_state(fake_aex_host& host, effect_instance& inst)
    {
        EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_FLATTEN, &inst), PF_Err_NONE);
        const auto bytes = host.handles().bytes(inst.sequence_data);
        // The head is 16 bytes, laid out as the last test builds it: a 4-byte magic value, a
        // 4-byte length and an 8-byte id. A handle shorter than the head gives an empty state.
        return bytes.size() < 16 ? std::vector<std::uint8_t>{}
                                 : std::vector<std::uint8_t>(bytes.begin() + 16, bytes.end());
    }

    test::scoped_temp_folder appdata;
    std::vector<std::shared_ptr<chost_v1>> hosts;
};

// Red and green rise by 16 per column and row, and blue falls by 8 per column. (2, 3) gives {255,
// 32, 48, 239}.
pixel_world gradient8(int w, int h)
{
    pixel_world p(w, h, pixel_depth::bits8);
    p.fill8([](int x, int y) { return PF_Pixel{255, A_u_char(x * 16), A_u_char(y * 16), A_u_char(255 - x * 8)}; });
    return p;
}

// Alpha is the full 32768, and the other channels move with x and y. (1, 1) gives {32768, 2048,
// 2000, 31768}.
pixel_world gradient16(int w, int h)
{
    pixel_world p(w, h, pixel_depth::bits16);
    p.fill16([](int x, int y) {
        return PF_Pixel16{32768, A_u_short(x * 2048), A_u_short(y * 2000), A_u_short(32768 - x * 1000)};
    });
    return p;
}

// Reference for the adapter's 8-bit output: NaN and values of 0 or less give 0, and otherwise v *
// 255 is cut down and capped at 255, so 0.5 gives 127.
A_u_char out8(float v)
{
    if (!(v > 0.0f)) return 0;
    return v * 255.0f >= 255.0f ? A_u_char(255) : A_u_char(v * 255.0f);
}
// A product of 32768 or more saturates to 32768, so 1.0 gives 32767 and only values above 1 reach
// 32768, just as aex_channel16 behaves.
A_u_short out16(float v)
{
    if (!(v > 0.0f)) return 0;
    return v * 32767.0f >= 32768.0f ? A_u_short(32768) : A_u_short(v * 32767.0f);
}

}  // namespace

TEST_F(product_module, DeclaresSevenParametersInAfterEffectsAndEightInPremiere)
{
    // The same checks run for both applications. Premiere differs only in the extra hash slider
    // and in having no options button.
    for (application app : {application::after_effects, application::premiere_pro}) {
        fake_aex_host host(module(), app, true);
        ASSERT_EQ(host.global_setup(), PF_Err_NONE);
        EXPECT_EQ(host.global_setup_out().my_version, 0x00088000u);
        ASSERT_EQ(host.params_setup(), PF_Err_NONE);
        const bool premiere = app == application::premiere_pro;
        EXPECT_EQ(host.declared_num_params(), premiere ? 8 : 7);
        ASSERT_EQ(host.declared().size(), premiere ? 7u : 6u);
        // Entry 0 is the bypass checkbox. Entries 1 to 5 are the float sliders from the table,
        // each 0..max with one decimal place.
        const PF_ParamDef& bypass = host.declared()[0].def;
        EXPECT_STREQ(bypass.name, "Global Bypass");
        EXPECT_EQ(bypass.param_type, PF_Param_CHECKBOX);
        EXPECT_EQ(bypass.ui_flags, PF_PUI_NO_ECW_UI);
        EXPECT_STREQ(bypass.u.bd.u.nameptr, "On");
        struct slider {
            const char* name;
            float max;
        };
        const slider sliders[] = {{"Angle", 360}, {"Strength", 100}, {"Hue", 200}, {"Chroma", 200}, {"Luminance", 200}};
        for (int i = 0; i < 5; ++i) {
            const PF_ParamDef& d = host.declared()[std::size_t(i + 1)].def;
            EXPECT_STREQ(d.name, sliders[i].name);
            EXPECT_EQ(d.param_type, PF_Param_FLOAT_SLIDER);
            EXPECT_EQ(d.u.fs_d.valid_min, 0.0f);
            EXPECT_EQ(d.u.fs_d.valid_max, sliders[i].max);
            EXPECT_EQ(d.u.fs_d.precision, 1);
            EXPECT_EQ(d.flags, PF_ParamFlag_SUPERVISE);
            EXPECT_EQ(d.ui_flags, 0);
        }
        if (premiere) {
            EXPECT_STREQ(host.declared()[6].def.name, "ComponentStateHash");
        }
        EXPECT_EQ(host.options_button_name(), premiere ? "" : "Open GUI");
        EXPECT_TRUE(host.log().violations().empty());
    }
}

TEST_F(product_module, AThemedRenderIsTheComponentsPixelsOfTheConvertedInput)
{
    fake_aex_host host(module());
    effect_instance& inst = apply_effect(host, gradient8(16, 16));
    // Straight after applying, the sequence data already holds a full state plus its head.
    ASSERT_EQ(host.handles().bytes(inst.sequence_data).size(), product_state_size + 16);
    ASSERT_EQ(change_param(host, inst, strength_index, float_value(90.0)), PF_Err_NONE);
    ASSERT_EQ(change_param(host, inst, angle_index, float_value(200.0)), PF_Err_NONE);
    ASSERT_EQ(change_param(host, inst, hue_index, float_value(130.0)), PF_Err_NONE);
    const frame_result r8 = render_frame(host, inst);
    ASSERT_EQ(r8.render, PF_Err_NONE);

    // The reference is built from the very state the render used. A pixel mismatch therefore
    // points at the adapter's conversion or row handling, not at the effect's maths.
    auto expected = component_with(stored_state(host, inst));
    int changed = 0;
    constexpr float k8 = 1.0f / 255.0f;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const PF_Pixel p = inst.input.at8(x, y);
            // Bytes are scaled by 1/255 on the way in, the inverse of out8, and every output pixel
            // must match the reference exactly.
            const argb_color in{float(p.alpha) * k8, float(p.red) * k8, float(p.green) * k8, float(p.blue) * k8};
            argb_color o;
            expected->process_pixel(x, y, in, o);
            const PF_Pixel want{out8(o.a), out8(o.r), out8(o.g), out8(o.b)};
            const PF_Pixel got = r8.output.at8(x, y);
            ASSERT_EQ(std::memcmp(&want, &got, sizeof got), 0)
                << x << "," << y << " in " << int(p.red) << " " << int(p.green) << " " << int(p.blue) << " want "
                << int(want.alpha) << " " << int(want.red) << " " << int(want.green) << " " << int(want.blue) << " got "
                << int(got.alpha) << " " << int(got.red) << " " << int(got.green) << " " << int(got.blue);
            // Counts the pixels that differ from the input. A render that only copied its input
            // would fail the check below.
            changed += std::memcmp(&got, &p, sizeof p) != 0;
        }
    EXPECT_GT(changed, 100);

    // A second instance on the same host at 16-bit depth checks the 1/32767 scale in and out16
    // out.
    effect_instance& deep = apply_effect(host, gradient16(8, 8));
    ASSERT_EQ(change_param(host, deep, strength_index, float_value(75.0)), PF_Err_NONE);
    const frame_result r16 = render_frame(host, deep);
    ASSERT_EQ(r16.render, PF_Err_NONE);
    auto expected16 = component_with(stored_state(host, deep));
    constexpr float k16 = 1.0f / 32767.0f;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const PF_Pixel16 p = deep.input.at16(x, y);
            const argb_color in{float(p.alpha) * k16, float(p.red) * k16, float(p.green) * k16, float(p.blue) * k16};
            argb_color o;
            expected16->process_pixel(x, y, in, o);
            const PF_Pixel16 want{out16(o.a), out16(o.r), out16(o.g), out16(o.b)};
            const PF_Pixel16 got = r16.output.at16(x, y);
            ASSERT_EQ(std::memcmp(&want, &got, sizeof got), 0) << x << "," << y;
        }
    EXPECT_EQ(host.suites().outstanding(), 0);
    EXPECT_TRUE(host.log().violations().empty());
}

TEST_F(product_module, RowsOnTheHostsThreadsAndTheHostsOwnConversionGiveTheComponentsPixels)
{
    fake_aex_host host(module());
    // Four host threads take the rows, so rows may run in parallel and in any order.
    host.iteration().set_threads(4);
    // Wider than the adapter's pieces of a row, at both depths.
    pixel_world wide8(300, 6, pixel_depth::bits8);
    // A_u_char keeps only the low byte, so red at x = 299 is 43. The 300-pixel rows cover many
    // values per channel.
    wide8.fill8([](int x, int y) {
        return PF_Pixel{A_u_char(255 - y), A_u_char(x), A_u_char(x * 7 + y), A_u_char(x / 2)};
    });
    pixel_world wide16(300, 4, pixel_depth::bits16);
    wide16.fill16([](int x, int y) {
        return PF_Pixel16{32768, A_u_short(x * 109), A_u_short(32768 - x * y), A_u_short(x * 97)};
    });
    struct frame {
        pixel_world input;
        pixel_depth output;
        bool whole;  // the host's pixel loop over the whole world, not one call per row
    };
    const frame frames[] = {{wide8, pixel_depth::bits8, false},
                            {wide16, pixel_depth::bits16, false},
                            // An 8-bit layer into a deep output: the host converts, pixel by pixel.
                            {wide8, pixel_depth::bits16, true}};
    for (const frame& f : frames) {
        effect_instance& inst = apply_effect(host, f.input);
        ASSERT_EQ(change_param(host, inst, strength_index, float_value(85.0)), PF_Err_NONE);
        ASSERT_EQ(change_param(host, inst, hue_index, float_value(160.0)), PF_Err_NONE);
        const frame_result r = render_frame(host, inst, f.output);
        ASSERT_EQ(r.render, PF_Err_NONE);
        // The last iteration call shows which path the adapter took: rows for matching depths, and
        // the host's whole-world loop for the 8-bit layer with deep output.
        EXPECT_EQ(host.iteration().calls().back().whole_world, f.whole);
        auto expected = component_with(stored_state(host, inst));
        for (int y = 0; y < f.input.height(); ++y)
            for (int x = 0; x < f.input.width(); ++x) {
                argb_color o;
                if (f.output == pixel_depth::bits8) {
                    const PF_Pixel p = f.input.at8(x, y);
                    constexpr float k = 1.0f / 255.0f;
                    expected->process_pixel(
                        x, y, {float(p.alpha) * k, float(p.red) * k, float(p.green) * k, float(p.blue) * k}, o);
                    const PF_Pixel want{out8(o.a), out8(o.r), out8(o.g), out8(o.b)};
                    ASSERT_EQ(std::memcmp(&want, &r.output.at8(x, y), sizeof want), 0) << x << "," << y;
                } else {
                    // When the host converts an 8-bit layer for a deep output, the reference input
                    // is the host's own to_pixel16 of that pixel.
                    const PF_Pixel16 p =
                        f.input.depth() == pixel_depth::bits8 ? to_pixel16(f.input.at8(x, y)) : f.input.at16(x, y);
                    constexpr float k = 1.0f / 32767.0f;
                    expected->process_pixel(
                        x, y, {float(p.alpha) * k, float(p.red) * k, float(p.green) * k, float(p.blue) * k}, o);
                    const PF_Pixel16 want{out16(o.a), out16(o.r), out16(o.g), out16(o.b)};
                    ASSERT_EQ(std::memcmp(&want, &r.output.at16(x, y), sizeof want), 0) << x << "," << y;
                }
            }
    }
    EXPECT_TRUE(host.log().violations().empty());
}

// Frames the rows cannot map, through the host's own pixel loop: its depth
// conversion, transparent black past a smaller layer, then the component's
// process_pixel on each pixel with the adapter's scale in and out.
TEST_F(product_module, FramesTheRowsCannotMapAreProcessPixelOfTheHostsPixels)
{
    fake_aex_host host(module());
    host.iteration().set_threads(4);
    pixel_world layer8(70, 5, pixel_depth::bits8);
    layer8.fill8([](int x, int y) {
        return PF_Pixel{A_u_char(x < 3 ? x : x * 29 + y * 7), A_u_char(x * 53 + y), A_u_char(255 - x * 3),
                        A_u_char(x * y * 11)};
    });
    pixel_world layer16(70, 5, pixel_depth::bits16);
    layer16.fill16([](int x, int y) {
        return PF_Pixel16{A_u_short(x < 3 ? x : (x * 2311 + y * 97) % 32769), A_u_short((x * 977 + y) % 32769),
                          A_u_short(32768 - x * 401), A_u_short((x * y * 613) % 32769)};
    });
    // Copies the top-left width x height corner of a world, giving a layer smaller than the 70 x 5
    // output.
    const auto smaller = [](const pixel_world& w, int width, int height) {
        pixel_world part(width, height, w.depth());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (w.depth() == pixel_depth::bits8)
                    part.at8(x, y) = w.at8(x, y);
                else
                    part.at16(x, y) = w.at16(x, y);
        return part;
    };
    const struct {
        const char* name;
        pixel_world layer;
        pixel_depth output;
    } frames[] = {
        {"8-bit layer, deep output", layer8, pixel_depth::bits16},
        {"deep layer, 8-bit output", layer16, pixel_depth::bits8},
        {"narrower 8-bit layer", smaller(layer8, 61, 5), pixel_depth::bits8},
        {"shorter deep layer", smaller(layer16, 70, 3), pixel_depth::bits16},
        {"smaller 8-bit layer, deep output", smaller(layer8, 9, 4), pixel_depth::bits16},
        {"smaller deep layer, 8-bit output", smaller(layer16, 1, 1), pixel_depth::bits8},
    };
    // The output stays 70 x 5 whatever the layer size, so in some frames there are output pixels
    // with no layer pixel under them.
    constexpr int width = 70, height = 5;
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        effect_instance& inst = apply_effect(host, f.layer);
        ASSERT_EQ(change_param(host, inst, strength_index, float_value(85.0)), PF_Err_NONE);
        ASSERT_EQ(change_param(host, inst, hue_index, float_value(160.0)), PF_Err_NONE);
        pixel_world out(width, height, f.output);
        PF_EffectWorld output = out.describe();
        // The output world is passed to each command directly, so it keeps its 70 x 5 size while
        // the layer size changes.
        ASSERT_EQ(host.send(PF_Cmd_FRAME_SETUP, &inst, &output), PF_Err_NONE);
        ASSERT_EQ(host.send(PF_Cmd_RENDER, &inst, &output), PF_Err_NONE);
        ASSERT_EQ(host.send(PF_Cmd_FRAME_SETDOWN, &inst, &output), PF_Err_NONE);
        // Each of these frames, mixed depth or smaller layer, must go through the host's
        // whole-world loop.
        EXPECT_TRUE(host.iteration().calls().back().whole_world);

        auto expected = component_with(stored_state(host, inst));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // inside decides whether the reference input is the layer pixel or the
                // zero-initialised p.
                const bool inside = x < f.layer.width() && y < f.layer.height();
                argb_color o;
                if (f.output == pixel_depth::bits8) {
                    PF_Pixel p{};
                    if (inside)
                        p = f.layer.depth() == pixel_depth::bits8 ? f.layer.at8(x, y) : to_pixel8(f.layer.at16(x, y));
                    constexpr float k = 1.0f / 255.0f;
                    expected->process_pixel(
                        x, y, {float(p.alpha) * k, float(p.red) * k, float(p.green) * k, float(p.blue) * k}, o);
                    const PF_Pixel want{out8(o.a), out8(o.r), out8(o.g), out8(o.b)};
                    ASSERT_EQ(std::memcmp(&want, &out.at8(x, y), sizeof want), 0) << x << "," << y;
                } else {
                    PF_Pixel16 p{};
                    if (inside)
                        p = f.layer.depth() == pixel_depth::bits8 ? to_pixel16(f.layer.at8(x, y)) : f.layer.at16(x, y);
                    constexpr float k = 1.0f / 32767.0f;
                    expected->process_pixel(
                        x, y, {float(p.alpha) * k, float(p.red) * k, float(p.green) * k, float(p.blue) * k}, o);
                    const PF_Pixel16 want{out16(o.a), out16(o.r), out16(o.g), out16(o.b)};
                    ASSERT_EQ(std::memcmp(&want, &out.at16(x, y), sizeof want), 0) << x << "," << y;
                }
            }
    }
    EXPECT_TRUE(host.log().violations().empty());
}

TEST_F(product_module, BypassIsIdentityWithinOneLevel)
{
    fake_aex_host host(module());
    effect_instance& inst = apply_effect(host, gradient8(16, 4));
    // Each channel must come back equal to its input or one level below, since the trip through
    // floats can cut a value down by one.
    ASSERT_EQ(change_param(host, inst, bypass_index, checkbox_value(true)), PF_Err_NONE);
    const frame_result r = render_frame(host, inst);
    ASSERT_EQ(r.render, PF_Err_NONE);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
            const PF_Pixel a = inst.input.at8(x, y), b = r.output.at8(x, y);
            for (auto [i, o] : {std::pair{a.alpha, b.alpha}, {a.red, b.red}, {a.green, b.green}, {a.blue, b.blue}}) {
                EXPECT_LE(o, i);
                EXPECT_GE(o + 1, i);
            }
        }
}

TEST_F(product_module, ASavedProjectReopensWithItsStateAndTheme)
{
    // The first host applies the effect, renders, saves and closes inside this scope, so it is
    // gone before a second host reopens the saved project.
    saved_project project;
    pixel_world rendered;
    {
        fake_aex_host host(module(), application::after_effects, true);
        effect_instance& inst = apply_effect(host, gradient8(12, 6));
        ASSERT_EQ(change_param(host, inst, strength_index, float_value(64.0)), PF_Err_NONE);
        ASSERT_EQ(change_param(host, inst, angle_index, float_value(48.0)), PF_Err_NONE);
        rendered = render_frame(host, inst).output;
        project = save_project(host);
        close_project(host);
    }
    ASSERT_EQ(project.instances.size(), 1u);
    const auto& saved = project.instances[0].sequence_bytes;
    // One saved instance whose sequence bytes hold a full state and its 16-byte head.
    ASSERT_EQ(saved.size(), product_state_size + 16);

    fake_aex_host host(module(), application::after_effects, true);
    const auto opened = reopen_project(host, project);
    ASSERT_EQ(opened.size(), 1u);
    // The theme travels in the state: same bytes, same pixels.
    EXPECT_EQ(render_frame(host, *opened[0]).output, rendered);
    ASSERT_EQ(host.send(PF_Cmd_SEQUENCE_FLATTEN, opened[0]), PF_Err_NONE);
    // Flattening the reopened instance gives back the saved sequence data byte for byte.
    EXPECT_EQ(host.handles().bytes(opened[0]->sequence_data), saved);
    EXPECT_TRUE(host.log().violations().empty());
}

TEST_F(product_module, AStateOfAnotherBuildShowsTheWarning)
{
    fake_aex_host host(module());
    effect_instance& inst = apply_effect(host, gradient8(2, 2));
    std::vector<std::uint8_t> state = stored_state(host, inst);
    std::int32_t count = 0;
    ASSERT_TRUE(read_component_state_header(state, count));
    // One record more, for a parameter this build does not have.
    parameter_state_record retired = read_parameter_state_record(state, 1);
    retired.id = object_id("Retired Parameter");
    std::vector<std::uint8_t> record;
    append_parameter_state_record(record, retired);
    // component_state_size(count) is the offset just past the count existing records, so the new
    // record goes straight after the last one.
    state.insert(state.begin() + long(component_state_size(count)), record.begin(), record.end());
    const std::int32_t more = count + 1;
    // The raised count is written over bytes 4 to 7 of the state, so the header now claims count +
    // 1 records.
    std::memcpy(state.data() + 4, &more, 4);

    // GCC 12 at -O3 sees the 16-byte head overrun when the state is inserted
    // behind it (-Warray-bounds, -Wstringop-overread): a known false positive.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
    std::vector<std::uint8_t> bytes(16);
    // Builds the 16-byte head that stored_state strips: magic value, state length, then id.
    const std::uint32_t magic = 0x61657831;
    const auto length = std::int32_t(state.size());
    const std::uint64_t id = 4242;
    std::memcpy(bytes.data(), &magic, 4);
    std::memcpy(bytes.data() + 4, &length, 4);
    std::memcpy(bytes.data() + 8, &id, 8);
    bytes.insert(bytes.end(), state.begin(), state.end());
#pragma GCC diagnostic pop
    // A new instance takes these bytes as its sequence data, as if it had been loaded from a
    // project.
    effect_instance& old = host.add_instance(gradient8(2, 2));
    old.sequence_data = host.handles().make(bytes);

    // Resetup must still succeed, but it raises the error-message flag. The instance ends up with
    // sequence data of the normal full size.
    ASSERT_EQ(host.send(PF_Cmd_SEQUENCE_RESETUP, &old), PF_Err_NONE);
    const PF_OutData out = host.last_out();
    EXPECT_TRUE(out.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE);
    const std::string expected =
        std::string(
            "Parameters from Lumivex can't be converted. Your image could look wrong. Please use the version of "
            "Lumivex you used to store the project or put a fresh instance to the clip. You can use the presets in "
            "the GUI to convert your settings.")
            .substr(0, 255);
    EXPECT_EQ(std::string(out.return_msg), expected);
    EXPECT_EQ(host.handles().bytes(old.sequence_data).size(), product_state_size + 16);
}

TEST_F(product_module, TheModuleCarriesThePiplAndExportsOnlyItsTwoFunctions)
{
    auto read = [](const char* path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    const std::vector<char> pipl = read(LUMIVEX_AEX_PIPL_FILE);
    // The size floor keeps an empty or cut-short PiPL file from matching, since searching for an
    // empty range always succeeds.
    ASSERT_GT(pipl.size(), 200u);
    const std::vector<char> file = read(module());
    EXPECT_NE(std::search(file.begin(), file.end(), pipl.begin(), pipl.end()), file.end());

    // Among the names checked, only the entry point and the component factory may be found by
    // dlsym.
    void* handle = ::dlopen(module(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    EXPECT_NE(::dlsym(handle, "EntryPointFunc"), nullptr);
    EXPECT_NE(::dlsym(handle, "create_ccomponent"), nullptr);
    EXPECT_EQ(::dlsym(handle, "lumivex_module_resources"), nullptr);
    ::dlclose(handle);
}
