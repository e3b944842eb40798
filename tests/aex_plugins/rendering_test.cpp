// Frames through the fake host: 8- and 16-bit renders, bypass, threads,
// failures.
#include "tests/aex_plugins/aex_module_fixture.h"

using namespace zt1;
using namespace zt1::aex_testing;

namespace {

// The adapter's conversions around the component's pixel function.
PF_Pixel expected8(const PF_Pixel& p, float strength, bool bypass)
{
    // Each 8-bit channel is scaled into 0..1 by multiplying by 1/255, so 128 enters the component
    // as about 0.502 and 255 as exactly 1.0.
    constexpr float k = 1.0f / 255.0f;
    const argb_color in{float(p.alpha) * k, float(p.red) * k, float(p.green) * k, float(p.blue) * k};
    const argb_color o = shim_pixel(strength, bypass, in);
    // The way back multiplies by 255 and truncates instead of rounding, so a channel that returns
    // as 0.998 becomes 254, not 255.
    return {A_u_char(o.a * 255.0f), A_u_char(o.r * 255.0f), A_u_char(o.g * 255.0f), A_u_char(o.b * 255.0f)};
}

PF_Pixel16 expected16(const PF_Pixel16& p, float strength, bool bypass)
{
    // Each 16-bit channel is scaled by 1/32767, so the host's white of 32768 enters slightly above
    // 1.0.
    constexpr float k = 1.0f / 32767.0f;
    const argb_color in{float(p.alpha) * k, float(p.red) * k, float(p.green) * k, float(p.blue) * k};
    const argb_color o = shim_pixel(strength, bypass, in);
    // Scaled values of 32768 or more are clamped to 32768; anything below is truncated. For
    // example, white returning as 1.0000305 scales to 32768.0 and stays 32768 instead of passing
    // it.
    auto c = [](float v) { return v * 32767.0f >= 32768.0f ? A_u_short(32768) : A_u_short(v * 32767.0f); };
    return {c(o.a), c(o.r), c(o.g), c(o.b)};
}

}  // namespace

TEST(AexRender, EightBitFramesAreTheComponentsPixelsOfTheConvertedInput)
{
    fake_aex_host host(test_module());
    effect_instance& inst = apply_effect(host, pattern8(9, 7));
    // Strength is moved off its default of 50, so a component that ignored the parameter would
    // give different pixels.
    ASSERT_EQ(change_param(host, inst, strength_index, float_value(70.0)), PF_Err_NONE);
    // Setup, render and setdown return their codes separately, and each one must succeed on its
    // own.
    const frame_result r = render_frame(host, inst);
    ASSERT_EQ(r.setup, PF_Err_NONE);
    ASSERT_EQ(r.render, PF_Err_NONE);
    ASSERT_EQ(r.setdown, PF_Err_NONE);
    // Every one of the 9x7 pixels must match the conversion model above, computed from the
    // instance's own input at strength 70.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_TRUE(same(r.output.at8(x, y), expected8(inst.input.at8(x, y), 70.0f, false))) << x << "," << y;
    // The whole frame must go through one iteration call at 8 bits, with the final progress equal
    // to the height of 7.
    const auto calls = host.iteration().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].bits, 8);
    EXPECT_EQ(calls[0].progress_final, 7);
    EXPECT_TRUE(calls[0].whole_world);
    // The sequence data must be unlocked again once the frame ends.
    EXPECT_EQ(host.handles().lock_count(inst.sequence_data), 0);
    expect_clean(host);
}

TEST(AexRender, SixteenBitFramesAndDeepOutputsUseIterate16)
{
    fake_aex_host host(test_module());
    effect_instance& inst = apply_effect(host, pattern16(6, 5));
    const frame_result r = render_frame(host, inst);
    ASSERT_EQ(r.render, PF_Err_NONE);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_TRUE(same(r.output.at16(x, y), expected16(inst.input.at16(x, y), 50.0f, false))) << x << "," << y;
    // With no parameter changed, the default strength of 50 applies, and the first call on this
    // host is 16-bit.
    EXPECT_EQ(host.iteration().calls().at(0).bits, 16);

    // An 8-bit layer into a deep output goes through the 16-bit path too.
    effect_instance& eight = apply_effect(host, pattern8(3, 2));
    // An 8-bit layer rendered into a bits16 output is recorded as the second iteration call, and
    // that call is also 16-bit.
    EXPECT_EQ(render_frame(host, eight, pixel_depth::bits16).render, PF_Err_NONE);
    EXPECT_EQ(host.iteration().calls().at(1).bits, 16);
    expect_clean(host);
}

TEST(AexRender, BypassIsIdentityWithinOneLevel)
{
    fake_aex_host host(test_module());
    // The four pixels hold the range ends 0, 1, 254 and 255, so the truncating round trip is
    // tested where it is tightest.
    pixel_world in8(4, 1, pixel_depth::bits8);
    in8.at8(0, 0) = {255, 0, 128, 255};
    in8.at8(1, 0) = {1, 2, 3, 254};
    in8.at8(2, 0) = {77, 100, 200, 50};
    in8.at8(3, 0) = {0, 255, 255, 255};
    effect_instance& inst = apply_effect(host, in8);
    ASSERT_EQ(change_param(host, inst, bypass_index, checkbox_value(true)), PF_Err_NONE);
    const frame_result r = render_frame(host, inst);
    ASSERT_EQ(r.render, PF_Err_NONE);
    for (int x = 0; x < 4; ++x) {
        const PF_Pixel a = in8.at8(x, 0), b = r.output.at8(x, 0);
        for (auto [i, o] : {std::pair{a.alpha, b.alpha}, {a.red, b.red}, {a.green, b.green}, {a.blue, b.blue}}) {
            // With bypass on, each channel must come back equal to its input or exactly one level
            // below it, never higher.
            EXPECT_LE(o, i);
            EXPECT_GE(o + 1, i);
        }
    }

    pixel_world in16(1, 1, pixel_depth::bits16);
    in16.at16(0, 0) = {32768, 32768, 32768, 32768};
    effect_instance& deep = apply_effect(host, in16);
    ASSERT_EQ(change_param(host, deep, bypass_index, checkbox_value(true)), PF_Err_NONE);
    const frame_result r16 = render_frame(host, deep);
    ASSERT_EQ(r16.render, PF_Err_NONE);
    // White enters as 1.0000305 and leaves as white again, not beyond it.
    EXPECT_TRUE(same(r16.output.at16(0, 0), PF_Pixel16{32768, 32768, 32768, 32768}));
    expect_clean(host);
}

TEST(AexRender, ThreadedIterationGivesTheSamePixels)
{
    fake_aex_host host(test_module());
    effect_instance& inst = apply_effect(host, pattern8(31, 17));
    // A single-threaded render is kept as the reference output.
    const pixel_world one = render_frame(host, inst).output;
    host.iteration().set_threads(4);
    // With four threads, the output must equal the reference as a whole world and not just per
    // region.
    EXPECT_EQ(render_frame(host, inst).output, one);
    expect_clean(host);
}

TEST(AexRender, FailuresAreReturnedAndLeaveTheOutputAlone)
{
    fake_aex_host host(test_module());
    effect_instance& inst = apply_effect(host, pattern8(4, 4));
    // The iteration call is made to fail with cancel, and render must pass that code back
    // unchanged.
    host.iteration().fail_with(PF_Interrupt_CANCEL);
    EXPECT_EQ(render_frame(host, inst).render, PF_Interrupt_CANCEL);
    // Zero clears the injected failure, so the commands that follow run normally.
    host.iteration().fail_with(0);

    // An instance whose id is not registered.
    effect_instance& stranger = host.add_instance(pattern8(4, 4));
    std::vector<std::uint8_t> bytes(16, 0);
    std::memcpy(bytes.data(), "1xea", 4);
    // The block is only a 16-byte header with nothing behind it, and the registry holds no
    // component under its id.
    stranger.sequence_data = host.handles().make(bytes);
    pixel_world out(4, 4, pixel_depth::bits8);
    // A copy of the output is kept so the test can prove that a refused render wrote nothing.
    const pixel_world untouched = out;
    PF_EffectWorld output = out.describe();
    EXPECT_EQ(host.send(PF_Cmd_RENDER, &stranger, &output), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(out, untouched);
    // The handle is unlocked even on this failure path.
    EXPECT_EQ(host.handles().lock_count(stranger.sequence_data), 0);
    // Frame setup and setdown refuse the unregistered id with the same error as render.
    EXPECT_EQ(host.send(PF_Cmd_FRAME_SETUP, &stranger, &output), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(host.send(PF_Cmd_FRAME_SETDOWN, &stranger, &output), PF_Err_INTERNAL_STRUCT_DAMAGED);
    expect_clean(host);
}
