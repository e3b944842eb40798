/*
 * Tests rendering through the fake host's iteration callbacks with the inverting test effect. Each
 * frame runs setup, render and setdown, and the output is compared pixel by pixel with the
 * inverted input. The iteration object records each call, counts pixel-function calls across
 * frames and can inject an error, cancel after some rows or split work across threads. The tests
 * also cover 8-bit layers converted for deep output, parameter changes between frames, concurrent
 * instances and refusing to iterate into a world of another depth.
 */
#include <thread>

#include "tests/hosts/aex/fake_host_fixture.h"

using namespace zt1::fake_aex;
using namespace zt1::fake_aex::testing;

TEST(HostRendering, EightBitFramesRunThePixelFunctionOncePerPixel)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(7, 5));
    const frame_result r = render_frame(host, inst);
    ASSERT_EQ(r.setup, PF_Err_NONE);
    ASSERT_EQ(r.render, PF_Err_NONE);
    ASSERT_EQ(r.setdown, PF_Err_NONE);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_TRUE(same(r.output.at8(x, y), inverted(inst.input.at8(x, y)))) << x << "," << y;
    // Once per pixel: 7 by 5 gives 35 calls.
    EXPECT_EQ(host.iteration().pixels_called(), 35u);
    const auto calls = host.iteration().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].bits, 8);
    EXPECT_EQ(calls[0].progress_base, 0);
    // Progress is reported in rows, from 0 to the height of 5.
    EXPECT_EQ(calls[0].progress_final, 5);
    EXPECT_TRUE(calls[0].whole_world);
    EXPECT_EQ(record_of(host, inst).renders, 1);
    EXPECT_TRUE(host.log().violations().empty());
}

TEST(HostRendering, SixteenBitFramesUseIterate16)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern16(6, 4));
    const frame_result r = render_frame(host, inst);
    ASSERT_EQ(r.render, PF_Err_NONE);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_TRUE(same(r.output.at16(x, y), inverted(inst.input.at16(x, y))));
    EXPECT_EQ(host.iteration().calls().at(0).bits, 16);
}

TEST(HostRendering, ADeepOutputOverAnEightBitLayerGetsConvertedInput)
{
    fake_aex_host host(inverting_effect());
    pixel_world input(2, 1, pixel_depth::bits8);
    input.at8(0, 0) = {255, 0, 128, 255};
    input.at8(1, 0) = {0, 255, 1, 0};
    effect_instance& inst = apply_effect(host, input);
    ASSERT_EQ(change_param(host, inst, 1, slider_value(0)), PF_Err_NONE);  // pass through
    const frame_result r = render_frame(host, inst, pixel_depth::bits16);
    ASSERT_EQ(r.render, PF_Err_NONE);
    // The 8-bit input is widened by to_pixel16 before the pixel function sees it: 128 becomes
    // 16448 and 255 becomes 32768.
    EXPECT_TRUE(same(r.output.at16(0, 0), PF_Pixel16{32768, 0, 16448, 32768}));
    EXPECT_TRUE(same(r.output.at16(1, 0), PF_Pixel16{0, 32768, 129, 0}));
    EXPECT_EQ(host.iteration().calls().at(0).bits, 16);
}

TEST(HostRendering, ChangedParametersReachTheNextFrame)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(3, 3));
    ASSERT_EQ(change_param(host, inst, 2, popup_value(2)), PF_Err_NONE);
    EXPECT_EQ(render_frame(host, inst).output, inst.input);
    ASSERT_EQ(change_param(host, inst, 2, popup_value(1)), PF_Err_NONE);
    EXPECT_FALSE(render_frame(host, inst).output == inst.input);
}

TEST(HostRendering, IterationErrorsAndCancelReachTheEffect)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(4, 6));
    // With an injected error no pixel is visited, and the error becomes the render result.
    host.iteration().fail_with(PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(render_frame(host, inst).render, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(host.iteration().pixels_called(), 0u);
    // Zero clears the injected error before the cancel case.
    host.iteration().fail_with(0);

    host.iteration().cancel_after_rows(2);
    const frame_result r = render_frame(host, inst);
    EXPECT_EQ(r.render, PF_Interrupt_CANCEL);
    // Two rows of a 4-pixel-wide world were done before the cancel: 2*4 = 8 calls.
    EXPECT_EQ(host.iteration().pixels_called(), 8u);
    // The effect counts a render only when iteration succeeds, so neither frame is counted.
    EXPECT_EQ(record_of(host, inst).renders, 0) << "the effect saw the failure";
}

TEST(HostRendering, SeveralIterationThreadsGiveTheSameFrame)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern16(33, 17));
    const pixel_world single = render_frame(host, inst).output;
    host.iteration().set_threads(4);
    const frame_result r = render_frame(host, inst);
    ASSERT_EQ(r.render, PF_Err_NONE);
    EXPECT_EQ(r.output, single);
    // The counter spans both frames, the single-threaded one and the four-threaded one, hence
    // twice 33*17.
    EXPECT_EQ(host.iteration().pixels_called(), 2u * 33 * 17);
}

TEST(HostRendering, InstancesRenderOnSeveralHostThreadsAtOnce)
{
    fake_aex_host host(inverting_effect());
    std::vector<effect_instance*> insts;
    // Each instance gets a different width, so a mix-up between instances would show in the
    // output.
    for (int i = 0; i < 4; ++i) insts.push_back(&apply_effect(host, pattern8(16 + i, 9)));
    std::vector<frame_result> results(insts.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < insts.size(); ++i)
        threads.emplace_back([&, i] { results[i] = render_frame(host, *insts[i]); });
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < insts.size(); ++i) {
        ASSERT_EQ(results[i].render, PF_Err_NONE);
        EXPECT_TRUE(same(results[i].output.at8(5, 5), inverted(insts[i]->input.at8(5, 5))));
    }
}

TEST(HostRendering, IteratingIntoAWorldOfAnotherDepthIsRefused)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    pixel_world deep(2, 2, pixel_depth::bits16);
    PF_EffectWorld src = inst.input.describe();
    PF_EffectWorld dst = deep.describe();
    PF_InData in{};
    auto fn = [](void*, A_long, A_long, PF_Pixel*, PF_Pixel*) -> PF_Err { return PF_Err_NONE; };
    // An 8-bit iteration whose destination is a 16-bit world is refused before any pixel is
    // touched and is counted as one violation.
    EXPECT_EQ(host.iteration().iterate8(&in, 0, 2, &src, nullptr, nullptr, fn, &dst), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(host.log().violations().size(), 1u);
}
