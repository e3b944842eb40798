// The dialog's call context in this process, against the fake host: the
// rendered input, the view's colour services, and what is given back.
#include <gtest/gtest.h>

#include <cstring>

#include "aex_plugins/aex_call_context.h"
#include "aex_plugins/aex_commands.h"
#include "aex_plugins/aex_globals.h"
#include "aex_plugins/aex_host_interface.h"
#include "framework/image.h"
#include "tests/aex_plugins/in_process_rig.h"
#include "tests/hosts/aex/fake_aex_host.h"

using namespace zt1;
using namespace zt1::fake_aex;

namespace {

// Exchanges red and blue and keeps alpha and green; positional fields run alpha, red, green, blue.
PF_PixelFloat swap_red_and_blue(PF_PixelFloat p) { return {p.alpha, p.blue, p.green, p.red}; }

}  // namespace

TEST(AexCallContext, AnIdentityViewMapsToTheNearestGridLevel)
{
    in_process rig;
    {
        // The colour conversion works only while a call context exists; outside one it returns
        // false and leaves the colour alone.
        aex_call_context context(&rig.in, rig.object.get());
        argb_color c{0.25f, 0.51f, 0.2f, 0.9f};
        ASSERT_TRUE(rig.object->display_to_working_color(c));
        // Colour channels snap to the nearest multiple of 15/255: red 0.51·255 = 130.05 gives 135,
        // green 51 gives 45, blue 229.5 gives 225; alpha stays 0.25.
        EXPECT_EQ(c, (argb_color{0.25f, 135.0f / 255.0f, 45.0f / 255.0f, 225.0f / 255.0f}));
    }
    argb_color c{0.25f, 0.51f, 0.2f, 0.9f};
    EXPECT_FALSE(rig.object->display_to_working_color(c));
}

TEST(AexCallContext, TheViewsTransformIsUndoneThroughTheGrid)
{
    in_process rig;
    rig.host.aegp().set_view_transform(swap_red_and_blue, true);
    aex_call_context context(&rig.in, rig.object.get());
    EXPECT_TRUE(rig.object->has_display_transform());
    argb_color c{1.0f, 0.51f, 0.2f, 0.9f};
    ASSERT_TRUE(rig.object->display_to_working_color(c));
    // Snapped as before (red 135, blue 225), then the swap is undone, which leaves red at 225 and
    // blue at 135.
    EXPECT_EQ(c, (argb_color{1.0f, 225.0f / 255.0f, 45.0f / 255.0f, 135.0f / 255.0f}));
}

TEST(AexCallContext, ConvertsImagesWhoseLayoutAWorldHas)
{
    in_process rig;
    rig.host.aegp().set_view_transform(swap_red_and_blue, true);
    aex_call_context context(&rig.in, rig.object.get());

    // The editor's preview is float: it gets a float world, row by row.
    image preview(3, 2, argb_float);
    preview.bottom_up = 1;
    auto* px = reinterpret_cast<argb_color*>(preview.row(1));
    px[2] = {1.0f, 0.75f, 0.5f, 0.25f};
    // The bottom-up float preview is mapped through the swap: red and blue of the written pixel
    // trade places, and the pixel never written stays zero.
    ASSERT_TRUE(rig.object->convert_to_display(preview));
    EXPECT_EQ(reinterpret_cast<argb_color*>(preview.row(1))[2], (argb_color{1.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(reinterpret_cast<argb_color*>(preview.row(0))[0], (argb_color{}));

    image eight(2, 1, argb_8bit);
    const std::uint8_t argb[4] = {255, 10, 20, 30};
    // The second 8-bit pixel occupies bytes 4 to 7 as alpha, red, green, blue; after the swap red
    // (byte 5) holds 30 and blue (byte 7) holds 10.
    std::memcpy(eight.data + 4, argb, 4);
    ASSERT_TRUE(rig.object->convert_to_display(eight));
    EXPECT_EQ(eight.data[5], 30);
    EXPECT_EQ(eight.data[7], 10);

    // No world holds these layouts: nothing is touched.
    image rgba(2, 1, rgba_8bit);
    rgba.data[1] = 99;
    EXPECT_FALSE(rig.object->convert_to_display(rgba));
    EXPECT_EQ(rgba.data[1], 99);
    image wide(1, 1, argb_16bit);
    EXPECT_FALSE(rig.object->convert_to_display(wide));
    EXPECT_TRUE(rig.host.log().violations().empty());
}

TEST(AexCallContext, AfterEffectsRendersTheInputAndGivesEverythingBack)
{
    in_process rig;
    // Worlds that exist before the context opens are counted, so the check only covers what the
    // context adds.
    const int worlds_before = rig.host.worlds().live_aegp_worlds();
    {
        aex_call_context context(&rig.in, rig.object.get());
        ASSERT_NE(context.source().data, nullptr);
        EXPECT_EQ(context.source().width, 5);
        EXPECT_EQ(context.source().height, 3);
        EXPECT_EQ(context.output().width, 5);
        // While the context lives it holds exactly one render receipt and no render options.
        EXPECT_EQ(rig.host.aegp().live_receipts(), 1);
        EXPECT_EQ(rig.host.aegp().live_render_options(), 0);
    }
    EXPECT_EQ(rig.host.aegp().live_receipts(), 0);
    EXPECT_EQ(rig.host.aegp().live_effects(), 0);
    EXPECT_EQ(rig.host.worlds().live_aegp_worlds(), worlds_before);
    EXPECT_EQ(rig.host.suites().outstanding(), 0);
    EXPECT_TRUE(rig.host.log().violations().empty());
}

TEST(AexCallContext, PremiereChecksOutTheLayerAndChecksItBackIn)
{
    in_process rig(application::premiere_pro);
    {
        aex_call_context context(&rig.in, rig.object.get());
        EXPECT_EQ(context.source().width, 5);
        // Under Premiere the layer is checked out for the context's lifetime and there is no view
        // transform.
        EXPECT_EQ(rig.inst.checked_out, 1);
        EXPECT_EQ(rig.host.worlds().live_pf_worlds(), 1);
        EXPECT_FALSE(rig.object->has_display_transform());
    }
    EXPECT_EQ(rig.inst.checked_out, 0);
    EXPECT_EQ(rig.host.worlds().live_pf_worlds(), 0);
    EXPECT_EQ(rig.host.suites().outstanding(), 0);
}

TEST(AexCallContext, HostKindFollowsTheApplication)
{
    struct row {
        A_u_long appl_id;
        std::int32_t kind;
    };
    for (const row& r : {row{ae_fourcc("FXTC"), 1}, row{ae_fourcc("PrMr"), 2}, row{ae_fourcc("8BIM"), -1}}) {
        in_process rig;
        // The host kind is global and outlives each rig, so it is reset before every global
        // set-up.
        aex_host_kind = -1;
        rig.in.appl_id = r.appl_id;
        PF_OutData out{};
        ASSERT_EQ(aex_global_setup(&rig.in, &out), PF_Err_NONE);
        EXPECT_EQ(rig.object->get_host_kind(), r.kind) << std::hex << r.appl_id;
    }
}
