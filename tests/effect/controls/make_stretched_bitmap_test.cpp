// Stretching the menu picture: the outer quarters kept, the column at the
// left quarter repeated, rendered at the frame's zoom.
#include <gtest/gtest.h>

#include "effect/controls/czt_bitmap.h"
#include "effect/controls/make_stretched_bitmap.h"
#include "platform/vstgui/cbitmap_pixel_access.h"
#include "platform/vstgui/cframe.h"
#include "tests/platform/vstgui/geometry_print.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/platform/vstgui/png_fixture.h"

using namespace VSTGUI;
using lumivex_test::make_png;
using lumivex_test::pixel_at;
using zt1::make_stretched_bitmap;

namespace {

// 21 x 4 points at scale 2 (42 x 8 pixels), every pixel column its own
// colour: q = 5 points.
CColor column(int px)
{
    return CColor(static_cast<std::uint8_t>(px * 6), static_cast<std::uint8_t>(255 - px * 6), 77, 255);
}

SharedPointer<CBitmap> stripes()
{
    const auto png = make_png(42, 9, [](int x, int) { return column(x); });
    return CBitmap::fromPNG(png.data(), png.size(), 2);
}

cairo_surface_t* pixels(CBitmap* b) { return b->getPlatformBitmap()->getSurface(); }

TEST(StretchedBitmap, KeepsBothEndsAndRepeatsTheQuarterColumn)
{
    auto source = stripes();
    ASSERT_EQ(source->getSize(), CPoint(21, 4.5));
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        auto frame = owned(new CFrame(CRect(0, 0, 100, 100)));
        ASSERT_TRUE(frame->setZoom(zoom));
        auto wide = make_stretched_bitmap(frame, source, 60);
        ASSERT_TRUE(wide);
        EXPECT_EQ(wide->getSize(), CPoint(60, 4)) << "whole points high";
        EXPECT_EQ(wide->getPlatformBitmap()->getSize(), CPoint(60 * zoom, 4 * zoom));
        cairo_surface_t* s = pixels(wide);
        // Rendered at the frame's zoom the source's pixels (two per point)
        // come through exactly at zoom 2.
        if (zoom == 2) {
            for (int x = 0; x < 10; ++x) EXPECT_EQ(pixel_at(s, x, 3), column(x)) << x;
            for (int x = 10; x < 110; ++x) EXPECT_EQ(pixel_at(s, x, 3), column(x % 2 + 10)) << x;
            for (int x = 110; x < 120; ++x) EXPECT_EQ(pixel_at(s, x, 3), column(x - 110 + 32)) << x;
        } else {
            // One point, filtered from two source pixels: at least the ends differ from the middle.
            EXPECT_NE(pixel_at(s, 0, 1), pixel_at(s, 30, 1));
            EXPECT_EQ(pixel_at(s, 20, 1), pixel_at(s, 40, 1));
            EXPECT_NE(pixel_at(s, 59, 1), pixel_at(s, 30, 1));
        }
    }
}

TEST(StretchedBitmap, ANarrowTargetShowsOnlyTheEnds)
{
    auto source = stripes();
    auto frame = owned(new CFrame(CRect(0, 0, 100, 100)));
    ASSERT_TRUE(frame->setZoom(2));
    // 8 points: the left 5 points, then the right 5 drawn over its last 2.
    auto narrow = make_stretched_bitmap(frame, source, 8);
    ASSERT_TRUE(narrow);
    cairo_surface_t* s = pixels(narrow);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(pixel_at(s, x, 2), column(x)) << x;
    for (int x = 6; x < 16; ++x) EXPECT_EQ(pixel_at(s, x, 2), column(x - 6 + 32)) << x;

    EXPECT_FALSE(make_stretched_bitmap(frame, nullptr, 60));
    EXPECT_FALSE(make_stretched_bitmap(frame, source, 0));
    CBitmap empty;
    EXPECT_FALSE(make_stretched_bitmap(frame, &empty, 60));
}

TEST(StretchedBitmap, TheMenuPictureStretchesToTheThemeMenusWidth)
{
    auto menu = makeOwned<zt1::CZTBitmap>(CResourceDescription("preset_menu.png"), 2);
    ASSERT_EQ(menu->getSize(), CPoint(185, 22));
    auto frame = owned(new CFrame(CRect(0, 0, 400, 100)));
    ASSERT_TRUE(frame->setZoom(2));
    auto wide = make_stretched_bitmap(frame, menu, 339);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->getSize(), CPoint(339, 22));
    // The right end with its arrow is the picture's own right quarter, pixel for pixel.
    cairo_surface_t* out = pixels(wide);
    cairo_surface_t* in = pixels(menu);
    for (int y = 0; y < 44; y += 3)
        for (int x = 0; x < 92; ++x) {
            ASSERT_EQ(pixel_at(out, 678 - 92 + x, y), pixel_at(in, 370 - 92 + x, y)) << x << ", " << y;
            ASSERT_EQ(pixel_at(out, x, y), pixel_at(in, x, y)) << x << ", " << y;
        }
}

}  // namespace
