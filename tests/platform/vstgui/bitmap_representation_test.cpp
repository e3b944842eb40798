// A picture stays crisp at the frame's zoom: a bitmap holds representations
// at several scale factors and draws the one that fits, pictures loaded by
// name take their "@2x" files, and offscreens made on a frame render at its zoom.
#include <gtest/gtest.h>

#include "framework/module_instance.h"
#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cnine_part_tiled_bitmap.h"
#include "platform/vstgui/coffscreen_context.h"
#include "platform/win32/module_resources.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/platform/vstgui/png_fixture.h"

using namespace VSTGUI;
using lumivex_test::make_png;
using lumivex_test::pixel_at;

namespace {

constexpr CColor kRed = kRedCColor, kGreen = kGreenCColor, kBlue = kBlueCColor;

std::vector<std::uint8_t> solid_png(int w, int h, CColor c)
{
    return make_png(w, h, [c](int, int) { return c; });
}

// A module whose resources hold "pic.png" (4 x 2 px, red) with its
// "pic@2x.png" (8 x 4 px, green), a frame picture "edge.png" with its @2x, and
// "odd.png" whose "@2x" does not have twice its size.
class VstguiBitmapRepresentations : public ::testing::Test {
protected:
    void SetUp() override
    {
        entries = {
            {"pic.png", pic.data(), pic.size()},    {"pic@2x.png", pic2.data(), pic2.size()},
            {"odd.png", pic.data(), pic.size()},    {"odd@2x.png", odd2.data(), odd2.size()},
            {"edge.png", edge.data(), edge.size()}, {"edge@2x.png", edge2.data(), edge2.size()},
        };
        table = {entries.data(), entries.size()};
        static char fake_module_base;
        auto* module = reinterpret_cast<HMODULE>(&fake_module_base);
        zt1::win32::register_module_resources(module, &table);
        zt1::module_instance = module;
    }
    void TearDown() override { zt1::module_instance = nullptr; }

    // What the bitmap draws in its middle at that context scale (away from
    // edges that filtering blends with the outside).
    static CColor drawnAt(CBitmap& bitmap, double scale)
    {
        auto target = COffscreenContext::create(nullptr, bitmap.getWidth(), bitmap.getHeight(), scale);
        bitmap.draw(target, CRect(0, 0, bitmap.getWidth(), bitmap.getHeight()));
        target->endDraw();
        return pixel_at(target->getBitmap()->getPlatformBitmap()->getSurface(),
                        static_cast<int>(bitmap.getWidth() * scale / 2),
                        static_cast<int>(bitmap.getHeight() * scale / 2));
    }

    std::vector<std::uint8_t> pic = solid_png(4, 2, kRed), pic2 = solid_png(8, 4, kGreen),
                              odd2 = solid_png(9, 4, kBlue);
    // 6 x 6 px with a 1-px blue border at scale 1, a 2-px one at scale 2.
    std::vector<std::uint8_t> edge =
        make_png(6, 6, [](int x, int y) { return x == 0 || y == 0 || x == 5 || y == 5 ? kBlue : kRed; });
    std::vector<std::uint8_t> edge2 =
        make_png(12, 12, [](int x, int y) { return x < 2 || y < 2 || x > 9 || y > 9 ? kBlue : kGreen; });
    std::vector<lumivex_resource> entries;
    lumivex_resource_table table{};
};

TEST_F(VstguiBitmapRepresentations, ANamedPictureTakesItsDoubleScaleFileAndDrawsTheNearestScale)
{
    CBitmap bitmap(CResourceDescription("pic.png"));
    ASSERT_EQ(bitmap.getNumBitmaps(), 2u);
    EXPECT_EQ(bitmap.getSize(), CPoint(4, 2));  // the first representation's points
    EXPECT_EQ(bitmap.getPlatformBitmap()->getSize(), CPoint(4, 2));
    EXPECT_EQ(bitmap.getBestPlatformBitmapForScaleFactor(2)->getSize(), CPoint(8, 4));

    struct Case {
        double scale;
        CColor drawn;
    };
    // Nearest scale factor, the higher on a tie: @2x from zoom 1.5 on.
    for (const Case& c : {Case{1, kRed}, Case{1.25, kRed}, Case{1.5, kGreen}, Case{2, kGreen}, Case{3, kGreen}}) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(drawnAt(bitmap, c.scale), c.drawn);
    }

    // A representation that does not show the same points is not taken.
    CBitmap odd(CResourceDescription("odd.png"));
    EXPECT_EQ(odd.getNumBitmaps(), 1u);
    EXPECT_EQ(drawnAt(odd, 2), kRed);
    EXPECT_FALSE(odd.addBitmap(nullptr));
    EXPECT_FALSE(CBitmap().addBitmap(bitmap.getPlatformBitmap()));
}

TEST_F(VstguiBitmapRepresentations, ChangingThePictureOrItsScaleLeavesTheOtherRepresentationUnused)
{
    // A picture loaded at scale 2 (its first representation rescaled) no
    // longer matches its @2x file: the first one is drawn.
    CBitmap rescaled(CResourceDescription("pic.png"));
    rescaled.getPlatformBitmap()->setScaleFactor(2);
    EXPECT_EQ(rescaled.getSize(), CPoint(2, 1));
    EXPECT_EQ(rescaled.getBestPlatformBitmapForScaleFactor(2), rescaled.getPlatformBitmap());
    EXPECT_EQ(drawnAt(rescaled, 2), kRed);

    CBitmap replaced(CResourceDescription("pic.png"));
    CBitmap blue(CPoint(4, 2), 1);
    replaced.setPlatformBitmap(blue.getPlatformBitmap());
    EXPECT_EQ(replaced.getNumBitmaps(), 1u);
    EXPECT_EQ(replaced.getBestPlatformBitmapForScaleFactor(2), blue.getPlatformBitmap());
}

TEST_F(VstguiBitmapRepresentations, ANinePartPictureByNameDrawsItsDoubleScaleEdgesAtZoomTwo)
{
    auto nine =
        makeOwned<CNinePartTiledBitmap>(CResourceDescription("edge.png"), CNinePartTiledDescription(1, 1, 1, 1));
    ASSERT_EQ(nine->getNumBitmaps(), 2u);
    auto target = COffscreenContext::create(nullptr, 20, 10, 2);
    nine->draw(target, CRect(0, 0, 20, 10));
    target->endDraw();
    cairo_surface_t* s = target->getBitmap()->getPlatformBitmap()->getSurface();
    // The 1-pt border is two sharp device pixels wide, the middle the @2x fill.
    EXPECT_EQ(pixel_at(s, 0, 10), kBlue);
    EXPECT_EQ(pixel_at(s, 1, 10), kBlue);
    EXPECT_EQ(pixel_at(s, 2, 10), kGreen);
    EXPECT_EQ(pixel_at(s, 39, 19), kBlue);
    EXPECT_EQ(pixel_at(s, 37, 17), kGreen);
}

TEST(VstguiOffscreenOnAFrame, RendersAtLeastAtTheFramesZoomWithTheSamePoints)
{
    struct Case {
        double zoom, scale;
        CPoint pixels;
    };
    const Case cases[] = {{1, 1, {20, 10}},   {2, 1, {40, 20}}, {1.5, 1, {30, 15}},
                          {1.5, 2, {40, 20}}, {2, 2, {40, 20}}, {2, 0, {40, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.scale);
        auto frame = owned(new CFrame(CRect(0, 0, 50, 50)));
        ASSERT_TRUE(frame->setZoom(c.zoom));
        auto offscreen = COffscreenContext::create(frame, 20, 10, c.scale);
        ASSERT_TRUE(offscreen);
        EXPECT_EQ(offscreen->getBitmap()->getPlatformBitmap()->getSize(), c.pixels);
        EXPECT_EQ(offscreen->getBitmap()->getSize(), CPoint(20, 10));
        EXPECT_DOUBLE_EQ(offscreen->getDeviceScale(), c.pixels.x / 20);
    }
    // Without a frame the scale factor alone counts.
    EXPECT_EQ(COffscreenContext::create(nullptr, 20, 10, 1)->getBitmap()->getPlatformBitmap()->getSize(),
              CPoint(20, 10));
}

}  // namespace
