/*
 * Checks that CNinePartTiledBitmap draws corners at their own size, edges along their run and the
 * middle by repeating, at scales 1 and 2, and that CBitmapPixelAccess reads and writes single
 * pixels. Pictures are built as PNGs in memory with make_png, drawn into a COffscreenContext and,
 * after endDraw, probed pixel by pixel with pixel_at. The pixel-access test writes through one
 * access object, then reads back through later ones, dropping each before the bitmap is drawn or
 * accessed again.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cbitmap_pixel_access.h"
#include "platform/vstgui/cnine_part_tiled_bitmap.h"
#include "platform/vstgui/coffscreen_context.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/platform/vstgui/png_fixture.h"

using namespace VSTGUI;
using lumivex_test::make_png;
using lumivex_test::pixel_at;

namespace {

constexpr CColor kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};
constexpr CColor kEdge{255, 0, 255, 255}, kLight{200, 200, 200, 255}, kDark{50, 50, 50, 255};

// 9 x 9 pixels in parts of 3: coloured corners, magenta edges and a
// checkered middle, so that repeating shows where stretching would not.
CColor part_colour(int x, int y)
{
    // Worked example: (4, 7) is column 1, row 2, a bottom edge, so kEdge; (4, 4) is the middle
    // with an even sum, so kLight; (7, 0) is column 2, row 0, so kGreen.
    const int col = x / 3, row = y / 3;
    if (row != 1 && col != 1) return row == 0 ? (col == 0 ? kRed : kGreen) : (col == 0 ? kBlue : kYellow);
    if (row == 1 && col == 1) return (x + y) % 2 ? kDark : kLight;
    return kEdge;
}

SharedPointer<CNinePartTiledBitmap> nine_parts(double scale)
{
    // At scale 2 the picture is 18 x 18 pixels, and dividing each pixel by the scale maps it back
    // to the 9 x 9 pattern, so the pattern in points stays the same.
    const int n = static_cast<int>(9 * scale);
    const auto png = make_png(n, n, [&](int x, int y) { return part_colour(int(x / scale), int(y / scale)); });
    auto source = CBitmap::fromPNG(png.data(), png.size(), scale);
    // Offsets of 3 on every side split the 9 x 9 points into the 3 x 3 parts that part_colour
    // paints.
    return makeOwned<CNinePartTiledBitmap>(source->getPlatformBitmap(), CNinePartTiledDescription(3, 3, 3, 3));
}

TEST(VstguiNinePartBitmap, CornersStayEdgesAndMiddleRepeat)
{
    for (double scale : {1.0, 2.0}) {
        auto bitmap = nine_parts(scale);
        EXPECT_EQ(bitmap->getSize(), CPoint(9, 9));
        EXPECT_EQ(bitmap->getPartOffsets(), CNinePartTiledDescription(3, 3, 3, 3));
        // The target is 32 x 20 points. Drawing into (1,1)-(31,19) leaves a transparent one-point
        // border, which is checked at (0, 0).
        auto target = COffscreenContext::create(nullptr, 32, 20, scale);
        target->drawBitmap(bitmap, CRect(1, 1, 31, 19));
        target->endDraw();
        // Probes take points and convert them to device pixels by the scale.
        auto at = [&](double x, double y) { return pixel_at(target->getSurface(), int(x * scale), int(y * scale)); };
        EXPECT_EQ(at(0, 0), CColor(0, 0, 0, 0));
        // Corners keep their 3-point size: red covers (1,1) to (3,3), and green ends at x 30 and
        // starts by x 28.
        EXPECT_EQ(at(1, 1), kRed);
        EXPECT_EQ(at(3, 3), kRed);
        EXPECT_EQ(at(30, 1), kGreen);
        EXPECT_EQ(at(28, 3), kGreen);
        EXPECT_EQ(at(1, 18), kBlue);
        EXPECT_EQ(at(30, 18), kYellow);
        // Edges fill the space between the corners on each side.
        EXPECT_EQ(at(15, 2), kEdge);
        EXPECT_EQ(at(2, 10), kEdge);
        EXPECT_EQ(at(29, 10), kEdge);
        // The middle starts at (4, 4) with the picture's pixel (3, 3) and repeats every 3
        // points: light, dark, light, light, dark, light... (stretching would not repeat).
        for (int x = 4; x < 28; ++x)
            EXPECT_EQ(at(x, 4), (x - 4) % 3 == 1 ? kDark : kLight) << "x " << x << " scale " << scale;
        // The middle repeats downward too: (4, 5) maps to picture pixel (3, 4), an odd sum, so
        // dark; (4, 7) wraps back to (3, 3), so light.
        EXPECT_EQ(at(4, 5), kDark);
        EXPECT_EQ(at(4, 7), kLight);
    }
}

TEST(VstguiNinePartBitmap, SmallTargetsShrinkTheEdges)
{
    auto bitmap = nine_parts(1);
    // A 4 x 4 target is smaller than the 3 + 3 edges, so the corners share it: red reaches (1,1),
    // green starts at (2,1), and yellow is at the far corner.
    auto target = COffscreenContext::create(nullptr, 4, 4);
    target->drawBitmap(bitmap, CRect(0, 0, 4, 4));
    target->endDraw();
    EXPECT_EQ(pixel_at(target->getSurface(), 0, 0), kRed);
    EXPECT_EQ(pixel_at(target->getSurface(), 1, 1), kRed);
    EXPECT_EQ(pixel_at(target->getSurface(), 2, 1), kGreen);
    EXPECT_EQ(pixel_at(target->getSurface(), 3, 3), kYellow);
    // An empty nine-part bitmap draws nothing and does not fail.
    CNinePartTiledBitmap empty(CResourceDescription("no_such_picture.png"), CNinePartTiledDescription(3, 3, 3, 3));
    EXPECT_TRUE(empty.isEmpty());
    // This call only has to return; nothing is drawn.
    target->drawBitmap(&empty, CRect(0, 0, 4, 4));
}

TEST(VstguiBitmapPixelAccess, ColoursByPositionInTheReportedOrderWithStraightAlpha)
{
    // A 3 x 2 bitmap at scale 1, whose pixels start fully transparent.
    auto bitmap = makeOwned<CBitmap>(CPoint(3, 2), 1);
    {
        auto access = CBitmapPixelAccess::create(bitmap);
        ASSERT_TRUE(access);
        EXPECT_EQ(access->getBitmapWidth(), 3u);
        EXPECT_EQ(access->getBitmapHeight(), 2u);
        // 12 bytes per row is 3 pixels of 4 bytes each.
        EXPECT_EQ(access->getBytesPerRow(), 12u);
        CColor c;
        access->getColor(c);
        EXPECT_EQ(c, CColor(0, 0, 0, 0));
        // The access starts on the first pixel; ++ moves on and returns false past the last, so n
        // ends at all 6.
        int n = 1;
        while (++(*access)) ++n;
        EXPECT_EQ(n, 6);
        // x 3 is past the width of 3, so the call is refused and the position stays where the walk
        // ended, at x 2.
        EXPECT_FALSE(access->setPosition(3, 0));
        EXPECT_EQ(access->getX(), 2u);
        ASSERT_TRUE(access->setPosition(1, 0));
        access->setColor({255, 0, 0, 128});  // half-covering red
        ASSERT_TRUE(access->setPosition(2, 1));
        access->setColor({10, 20, 30, 255});
        // The bytes follow the reported order.
        const std::uint8_t* p = access->getAddress() + access->getBytesPerRow() + 8;
        switch (access->getPixelFormat()) {
        case IPlatformBitmapPixelAccess::kBGRA:
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{30, 20, 10, 255}));
            break;
        case IPlatformBitmapPixelAccess::kARGB:
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{255, 10, 20, 30}));
            break;
        default: ADD_FAILURE() << "cairo keeps ARGB words";
        }
    }
    // Inside cairo the half red is premultiplied: drawn over white it is pink.
    auto white = COffscreenContext::create(nullptr, 3, 2);
    // White is filled first so that the half-covering red blends over it: red stays 255 and green
    // comes to about 127.
    white->setFillColor(kWhiteCColor);
    white->drawRect(CRect(0, 0, 3, 2), kDrawFilled);
    white->drawBitmap(bitmap, CRect(0, 0, 3, 2));
    white->endDraw();
    const CColor pink = pixel_at(white->getSurface(), 1, 0);
    EXPECT_EQ(pink.red, 255);
    EXPECT_NEAR(pink.green, 127, 1);
    EXPECT_EQ(pixel_at(white->getSurface(), 2, 1), CColor(10, 20, 30, 255));

    // A new read access returns straight alpha, so the stored red comes back near 255 at alpha
    // 128.
    auto again = CBitmapPixelAccess::create(bitmap);
    again->setPosition(1, 0);
    CColor c;
    again->getColor(c);
    EXPECT_EQ(c.alpha, 128);
    EXPECT_NEAR(c.red, 255, 1);
    EXPECT_EQ(c.green, 0);
    // The first read access is dropped before the bitmap is accessed again.
    again = nullptr;
    // Locked for writing only, everything starts transparent.
    auto fresh = CBitmapPixelAccess::create(bitmap, false);
    fresh->setPosition(2, 1);
    fresh->getColor(c);
    EXPECT_EQ(c, CColor(0, 0, 0, 0));

    CBitmap empty;
    // An empty bitmap or a null pointer yields no access object.
    EXPECT_FALSE(CBitmapPixelAccess::create(&empty));
    EXPECT_FALSE(CBitmapPixelAccess::create(nullptr));
}

}  // namespace
