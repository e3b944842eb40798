/*
 * Exercises the host's AEGP and PF suites as an effect reaches them. Each test builds a
 * fake_aex_host around inverting_effect() and then an aegp_suites, whose initialisers fetch suite
 * pointers through an ae_suite_cache seeded with the host's basic suite. Each test checks the
 * return codes and then the host's own bookkeeping: live world, stream, effect, receipt and option
 * counts, recorded writes and logged violations. Several tests then switch on a host failure mode
 * (refused worlds, failed renders or conversions, no active view) to check that the error paths
 * fail and clear the handles they return.
 */
#include "platform/aesdk/aegp_suites.h"
#include "platform/aesdk/pf_suites.h"
#include "platform/aesdk/suite_cache.h"
#include "tests/hosts/aex/fake_host_fixture.h"

using namespace zt1::fake_aex;
using namespace zt1::fake_aex::testing;

namespace {

// The suites as an effect reaches them.
struct aegp_suites {
    // Members initialise in declaration order, so the cache must stay first; every pointer below
    // is looked up through it by suite name and version.
    zt1::ae_suite_cache cache{host_suites::basic_suite()};
    const AEGP_WorldSuite3* world = cache.get<AEGP_WorldSuite3>(kAEGPWorldSuite, 3);
    const AEGP_PFInterfaceSuite1* pf = cache.get<AEGP_PFInterfaceSuite1>(kAEGPPFInterfaceSuite, 1);
    const AEGP_StreamSuite* stream = cache.get<AEGP_StreamSuite>(kAEGPStreamSuite, 9);
    const AEGP_DynamicStreamSuite5* dynamic = cache.get<AEGP_DynamicStreamSuite5>(kAEGPDynamicStreamSuite, 5);
    const AEGP_EffectSuite* effect = cache.get<AEGP_EffectSuite>(kAEGPEffectSuite, 1);
    const AEGP_ItemSuite13* item = cache.get<AEGP_ItemSuite13>(kAEGPItemSuite, 13);
    const AEGP_LayerRenderOptionsSuite2* options =
        cache.get<AEGP_LayerRenderOptionsSuite2>(kAEGPLayerRenderOptionsSuite, 2);
    const AEGP_RenderSuite* render = cache.get<AEGP_RenderSuite>(kAEGPRenderSuite, 8);
    const PF_ColorSettingsSuite3* color = cache.get<PF_ColorSettingsSuite3>(kPFColorSettingsSuite, 3);
};

}  // namespace

TEST(HostAegp, WorldsOfEachType)
{
    fake_aex_host host(inverting_effect());
    aegp_suites s;
    AEGP_WorldH w = nullptr;
    // A float world 5832 pixels wide and one row high; a width this large makes the row-bytes
    // check below meaningful.
    ASSERT_EQ(s.world->AEGP_New(0, AEGP_WorldType_32, 5832, 1, &w), 0);
    AEGP_WorldType type = 0;
    A_long width = 0, height = 0;
    A_u_long row_bytes = 0;
    PF_PixelFloat* base32 = nullptr;
    PF_Pixel16* base16 = nullptr;
    EXPECT_EQ(s.world->AEGP_GetType(w, &type), 0);
    EXPECT_EQ(type, AEGP_WorldType_32);
    EXPECT_EQ(s.world->AEGP_GetSize(w, &width, &height), 0);
    EXPECT_EQ(width, 5832);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(s.world->AEGP_GetRowBytes(w, &row_bytes), 0);
    // A PF_PixelFloat is four floats, 16 bytes, so 5832 pixels need at least 93312 bytes; rows may
    // be padded, hence GE rather than EQ.
    EXPECT_GE(row_bytes, 5832u * 16);
    EXPECT_EQ(s.world->AEGP_GetBaseAddr32(w, &base32), 0);
    EXPECT_NE(base32, nullptr);
    // Asking a float world for 16-bit pixels must fail, and the host logs it as the first of the
    // two violations counted below.
    EXPECT_NE(s.world->AEGP_GetBaseAddr16(w, &base16), 0) << "a float world has no 16-bit pixels";
    PF_EffectWorld pf{};
    EXPECT_EQ(s.world->AEGP_FillOutPFEffectWorld(w, &pf), 0);
    // The PF description shares the AEGP world's pixel memory rather than copying it.
    EXPECT_EQ(pf.data, base32);
    EXPECT_EQ(host.worlds().depth_of(pf), pixel_depth::float32);
    EXPECT_EQ(host.worlds().live_aegp_worlds(), 1);
    EXPECT_EQ(host.worlds().live_aegp_world_handles(), std::vector<AEGP_WorldH>{w});
    EXPECT_EQ(s.world->AEGP_Dispose(w), 0);
    EXPECT_EQ(host.worlds().live_aegp_worlds(), 0);
    // Disposing the same handle again must fail; this is the second violation.
    EXPECT_NE(s.world->AEGP_Dispose(w), 0);
    EXPECT_EQ(host.log().violations().size(), 2u);  // the 16-bit address and the second dispose

    // w still holds the disposed handle here, so the null check after the refused AEGP_New shows
    // the call clears its out parameter on failure.
    host.worlds().refuse_new_worlds(1);
    EXPECT_NE(s.world->AEGP_New(0, AEGP_WorldType_8, 1, 1, &w), 0);
    EXPECT_EQ(w, nullptr);
}

TEST(HostAegp, StreamWritesAreRecordedAndBecomeTheParameterValue)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    aegp_suites s;
    AEGP_EffectRefH effect = nullptr;
    // Turns the instance's PF effect reference into an AEGP effect handle, which the host grants
    // only when effect references are available.
    ASSERT_EQ(s.pf->AEGP_GetNewEffectForEffect(0, inst.effect_ref(), &effect), 0);
    AEGP_StreamRefH stream = nullptr;
    // Stream index 1 is the first parameter after the input layer, which sits at params[0].
    ASSERT_EQ(s.stream->AEGP_GetNewEffectStreamByIndex(0, effect, 1, &stream), 0);
    AEGP_StreamValue2 v{};
    // The value written here reappears in params[1].u.sd.value after every handle is disposed, so
    // a stream write changes the stored parameter itself.
    v.val.one_d = 17;
    EXPECT_EQ(s.stream->AEGP_SetStreamValue(0, stream, &v), 0);
    // Sets the hidden flag on stream 1; the host records it in inst.hidden_streams under the same
    // index.
    EXPECT_EQ(s.dynamic->AEGP_SetDynamicStreamFlag(stream, AEGP_DynStreamFlag_HIDDEN, 0, 1), 0);
    EXPECT_EQ(s.stream->AEGP_DisposeStream(stream), 0);
    AEGP_StreamRefH none = nullptr;
    // Index 3 lies past the effect's streams, so the lookup must report PF_Err_INVALID_INDEX
    // rather than a generic error.
    EXPECT_EQ(s.stream->AEGP_GetNewEffectStreamByIndex(0, effect, 3, &none), PF_Err_INVALID_INDEX);
    EXPECT_EQ(s.effect->AEGP_DisposeEffect(effect), 0);

    EXPECT_EQ(inst.params[1].u.sd.value, 17);
    EXPECT_TRUE(inst.hidden_streams.at(1));
    ASSERT_EQ(host.aegp().stream_writes().size(), 1u);
    EXPECT_EQ(host.aegp().stream_writes()[0].index, 1);
    EXPECT_EQ(host.aegp().stream_writes()[0].value.val.one_d, 17);
    EXPECT_EQ(host.aegp().dynamic_flag_writes().at(0).set, true);
    // Zero live streams and effects show that each handle acquired above was disposed.
    EXPECT_EQ(host.aegp().live_streams(), 0);
    EXPECT_EQ(host.aegp().live_effects(), 0);
    EXPECT_TRUE(host.log().violations().empty());
}

TEST(HostAegp, PremiereGivesNoEffectReference)
{
    fake_aex_host host(inverting_effect(), application::premiere_pro);
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    aegp_suites s;
    // Preset to a non-null value so the null check below proves the failing call cleared it.
    AEGP_EffectRefH effect = reinterpret_cast<AEGP_EffectRefH>(1);
    EXPECT_NE(s.pf->AEGP_GetNewEffectForEffect(0, inst.effect_ref(), &effect), 0);
    EXPECT_EQ(effect, nullptr);
}

TEST(HostAegp, RenderReceiptsHoldTheInputLayer)
{
    fake_aex_host host(inverting_effect());
    // A 16-bit input, so the rendered receipt's world must come back as AEGP_WorldType_16.
    effect_instance& inst = apply_effect(host, pattern16(5, 3));
    aegp_suites s;
    AEGP_EffectRefH effect = nullptr;
    ASSERT_EQ(s.pf->AEGP_GetNewEffectForEffect(0, inst.effect_ref(), &effect), 0);
    AEGP_LayerRenderOptionsH options = nullptr;
    ASSERT_EQ(s.options->AEGP_NewFromUpstreamOfEffect(0, effect, &options), 0);
    AEGP_FrameReceiptH receipt = nullptr;
    ASSERT_EQ(s.render->AEGP_RenderAndCheckoutLayerFrame(options, nullptr, nullptr, &receipt), 0);
    // The render options are disposed straight after rendering; the receipt stays usable without
    // them.
    EXPECT_EQ(s.options->AEGP_Dispose(options), 0);
    AEGP_WorldH world = nullptr;
    ASSERT_EQ(s.render->AEGP_GetReceiptWorld(receipt, &world), 0);
    AEGP_WorldType type = 0;
    s.world->AEGP_GetType(world, &type);
    EXPECT_EQ(type, AEGP_WorldType_16);
    // The checked-out frame holds exactly the instance's input layer pixels.
    EXPECT_EQ(*host.worlds().aegp_pixels(world), inst.input);
    EXPECT_EQ(host.aegp().live_receipts(), 1);
    EXPECT_EQ(s.render->AEGP_CheckinFrame(receipt), 0);
    EXPECT_EQ(host.aegp().live_receipts(), 0);
    // Checking the frame in also frees its world, so no AEGP world stays live.
    EXPECT_EQ(host.worlds().live_aegp_worlds(), 0) << "the receipt's world went with it";
    EXPECT_EQ(host.aegp().live_render_options(), 0);
    s.effect->AEGP_DisposeEffect(effect);

    // With rendering forced to fail, the stale receipt from above must be overwritten with null.
    host.aegp().fail_render(true);
    s.pf->AEGP_GetNewEffectForEffect(0, inst.effect_ref(), &effect);
    s.options->AEGP_NewFromUpstreamOfEffect(0, effect, &options);
    EXPECT_NE(s.render->AEGP_RenderAndCheckoutLayerFrame(options, nullptr, nullptr, &receipt), 0);
    EXPECT_EQ(receipt, nullptr);
    s.options->AEGP_Dispose(options);
    s.effect->AEGP_DisposeEffect(effect);
    EXPECT_TRUE(host.log().violations().empty());
}

TEST(HostAegp, TheActiveViewConvertsWorkingColoursToItsColourSpace)
{
    fake_aex_host host(inverting_effect());
    aegp_suites s;
    AEGP_ItemH item = nullptr;
    AEGP_ItemViewP view = nullptr;
    // By default the host has an active item whose most recent view has no colour transform.
    ASSERT_EQ(s.item->AEGP_GetActiveItem(&item), 0);
    ASSERT_EQ(s.item->AEGP_GetItemMRUView(item, &view), 0);
    ASSERT_NE(view, nullptr);
    A_Boolean has = 1;
    EXPECT_EQ(s.color->AEGP_DoesViewHaveColorSpaceXform(view, &has), 0);
    EXPECT_EQ(has, 0);

    // PF_PixelFloat's fields are alpha, red, green, blue, so this transform swaps red and blue.
    host.aegp().set_view_transform([](PF_PixelFloat p) { return PF_PixelFloat{p.alpha, p.blue, p.green, p.red}; });
    EXPECT_EQ(s.color->AEGP_DoesViewHaveColorSpaceXform(view, &has), 0);
    EXPECT_EQ(has, 1);

    AEGP_WorldH grid = nullptr;
    ASSERT_EQ(s.world->AEGP_New(0, AEGP_WorldType_32, 2, 1, &grid), 0);
    PF_PixelFloat* px = nullptr;
    s.world->AEGP_GetBaseAddr32(grid, &px);
    // alpha 1, red 0.25, green 0.5, blue 0.75; after conversion red is 0.75 and blue 0.25.
    px[0] = {1, 0.25f, 0.5f, 0.75f};
    PF_EffectWorld w{};
    s.world->AEGP_FillOutPFEffectWorld(grid, &w);
    EXPECT_EQ(s.color->AEGP_ConvertFromWorkingToViewColorSpace(view, &w, &w), 0);
    EXPECT_EQ(px[0].red, 0.75f);
    EXPECT_EQ(px[0].blue, 0.25f);

    // An 8-bit pixel {255, 10, 20, 30} comes back as {255, 30, 20, 10}, so the transform is
    // applied to 8-bit worlds too and the swap survives exactly.
    pixel_world eight(1, 1, pixel_depth::bits8);
    eight.at8(0, 0) = {255, 10, 20, 30};
    PF_EffectWorld e = eight.describe();
    EXPECT_EQ(s.color->AEGP_ConvertFromWorkingToViewColorSpace(view, &e, &e), 0);
    EXPECT_TRUE(same(eight.at8(0, 0), PF_Pixel{255, 30, 20, 10}));
    // A float source and an 8-bit destination must be rejected.
    EXPECT_NE(s.color->AEGP_ConvertFromWorkingToViewColorSpace(view, &w, &e), 0) << "depths differ";

    host.aegp().fail_conversion(true);
    EXPECT_NE(s.color->AEGP_ConvertFromWorkingToViewColorSpace(view, &w, &w), 0);
    // Without an active view the call still succeeds but yields a null item, and asking that null
    // item for a view fails.
    host.aegp().set_active_view(false);
    ASSERT_EQ(s.item->AEGP_GetActiveItem(&item), 0);
    EXPECT_EQ(item, nullptr);
    EXPECT_NE(s.item->AEGP_GetItemMRUView(item, &view), 0);
    s.world->AEGP_Dispose(grid);
}

// PF_WorldFlag_DEEP asks for a 16-bit world; a second dispose of the same world is rejected with
// PF_Err_BAD_CALLBACK_PARAM.
TEST(HostAegp, WorldsOnRequestThroughTheUtilityCallbacks)
{
    fake_aex_host host(inverting_effect());
    PF_EffectWorld w{};
    ASSERT_EQ(host.worlds().new_world(8, 4, PF_WorldFlag_DEEP, &w), PF_Err_NONE);
    EXPECT_EQ(host.worlds().depth_of(w), pixel_depth::bits16);
    EXPECT_EQ(w.width, 8);
    EXPECT_EQ(host.worlds().live_pf_worlds(), 1);
    EXPECT_EQ(host.worlds().dispose_world(&w), PF_Err_NONE);
    EXPECT_EQ(host.worlds().live_pf_worlds(), 0);
    EXPECT_EQ(host.worlds().dispose_world(&w), PF_Err_BAD_CALLBACK_PARAM);
}
