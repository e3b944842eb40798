/*
 * Checks the bitmap layer by decoding PNG bytes with CBitmap::fromPNG, drawing them through
 * COffscreenContext::drawBitmap and sampling the cairo surface with pixel_at. Each test builds its
 * picture with make_png, so every expected colour comes from the generator lambda. The cases cover
 * decode failures, source offsets and destination clipping, opacity, bitmap and device scale
 * factors, a bitmap that outlives its offscreen context, and direct pixel access through
 * lockPixels. kNothing is the value an untouched offscreen pixel reads back as.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/coffscreen_context.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/platform/vstgui/png_fixture.h"

using namespace VSTGUI;
using lumivex_test::make_png;
using lumivex_test::pixel_at;

namespace {

constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kGreen{0, 255, 0, 255};
constexpr CColor kBlue{0, 0, 255, 255};
constexpr CColor kNothing{0, 0, 0, 0};

// 4 x 2 pixels: left half red, right half green, bottom right pixel blue.
std::vector<std::uint8_t> quarters()
{
    // Columns 0 and 1 are red, columns 2 and 3 green, and (3, 1) is blue, so source column 2 reads
    // green and offset (3, 1) starts on the blue pixel.
    return make_png(4, 2, [](int x, int y) { return x == 3 && y == 1 ? kBlue : (x < 2 ? kRed : kGreen); });
}

TEST(VstguiBitmap, DecodesPngBytesWithAScaleFactor)
{
    const auto png = quarters();
    // With no scale factor one pixel is one point, so the point size matches the platform bitmap's
    // pixel size.
    auto bitmap = CBitmap::fromPNG(png.data(), png.size());
    ASSERT_FALSE(bitmap->isEmpty());
    EXPECT_EQ(bitmap->getWidth(), 4);
    EXPECT_EQ(bitmap->getHeight(), 2);
    EXPECT_EQ(bitmap->getPlatformBitmap()->getSize(), CPoint(4, 2));

    // Scale 2 halves the size in points: 4 x 2 pixels become 2 x 1 points.
    auto half = CBitmap::fromPNG(png.data(), png.size(), 2);
    EXPECT_EQ(half->getWidth(), 2);
    EXPECT_EQ(half->getHeight(), 1);
    half->getPlatformBitmap()->setScaleFactor(0);  // ignored
    EXPECT_EQ(half->getPlatformBitmap()->getScaleFactor(), 2);
}

TEST(VstguiBitmap, MissingOrUndecodablePicturesGiveEmptyBitmaps)
{
    const auto png = quarters();
    // The first half of a valid PNG, so its header is intact but its data is cut off; the cast to
    // long is for the iterator arithmetic.
    const std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // A GIF header followed by zeros: valid image bytes in a format other than PNG.
    const std::vector<std::uint8_t> garbage = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    const std::vector<std::uint8_t> nothing;
    // Each failing input must still give a non-null bitmap, empty and 0 x 0, because the result is
    // dereferenced without a null check.
    for (const auto* bytes : {&truncated, &garbage, &nothing}) {
        auto bitmap = CBitmap::fromPNG(bytes->data(), bytes->size());
        EXPECT_TRUE(bitmap->isEmpty());
        EXPECT_EQ(bitmap->getWidth(), 0);
        EXPECT_EQ(bitmap->getHeight(), 0);
    }
    // A null pointer paired with a non-zero size must give an empty bitmap.
    EXPECT_TRUE(CBitmap::fromPNG(nullptr, 100)->isEmpty());

    // A resource name that resolves to no picture still keeps its description.
    CBitmap unknown(CResourceDescription("no_such_picture.png"));
    EXPECT_TRUE(unknown.isEmpty());
    EXPECT_EQ(unknown.getResourceDescription().getName(), "no_such_picture.png");
    EXPECT_TRUE(CBitmap(CResourceDescription("")).isEmpty());

    // Drawing an empty bitmap draws nothing and does not fail.
    auto target = COffscreenContext::create(nullptr, 4, 4);
    ASSERT_TRUE(target);
    target->drawBitmap(&unknown, CRect(0, 0, 4, 4));
    // A null bitmap pointer is accepted in the same way.
    target->drawBitmap(nullptr, CRect(0, 0, 4, 4));
    EXPECT_EQ(pixel_at(target->getSurface(), 1, 1), kNothing);
}

TEST(VstguiBitmap, DrawsClippedToTheDestinationFromTheSourceOffset)
{
    const auto png = quarters();
    auto bitmap = CBitmap::fromPNG(png.data(), png.size());
    auto target = COffscreenContext::create(nullptr, 10, 10);
    ASSERT_TRUE(target);
    // One column wide, starting at source column 2 (green).
    target->drawBitmap(bitmap, CRect(5, 5, 6, 10), CPoint(2, 0));
    cairo_surface_t* s = target->getSurface();
    EXPECT_EQ(pixel_at(s, 5, 5), kGreen);
    EXPECT_EQ(pixel_at(s, 5, 6), kGreen);
    EXPECT_EQ(pixel_at(s, 6, 5), kNothing);  // clipped by the destination
    EXPECT_EQ(pixel_at(s, 5, 7), kNothing);  // below the picture

    // Source offset (3, 1): the blue pixel at the destination's top left.
    target->drawBitmap(bitmap, CRect(0, 0, 4, 4), CPoint(3, 1));
    EXPECT_EQ(pixel_at(s, 0, 0), kBlue);
    // Destination column 1 would read source column 4, which is past the picture's width, so it
    // stays empty.
    EXPECT_EQ(pixel_at(s, 1, 0), kNothing);

    // Half opacity.
    target->drawBitmap(bitmap, CRect(0, 8, 4, 10), CPoint(0, 0), 0.5f);
    // 0.5 of 255 is 127.5, hence the tolerance of 1. Red must read 255, so the colour is compared
    // without alpha premultiplied in.
    EXPECT_NEAR(pixel_at(s, 0, 8).alpha, 128, 1);
    EXPECT_EQ(pixel_at(s, 0, 8).red, 255);
}

TEST(VstguiBitmap, ScaleFactorDrawsPixelsAtPointSize)
{
    // 4 x 4 pixels at scale 2: 2 x 2 points; drawn on a context at scale 2 it maps 1:1.
    const auto png = make_png(4, 4, [](int x, int) { return x < 2 ? kRed : kBlue; });
    auto bitmap = CBitmap::fromPNG(png.data(), png.size(), 2);
    // A context of 4 x 4 points at scale 2 has an 8 x 8 pixel surface, yet its bitmap reports 4
    // points wide.
    auto target = COffscreenContext::create(nullptr, 4, 4, 2);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->getBitmap()->getWidth(), 4);
    EXPECT_EQ(target->getBitmap()->getPlatformBitmap()->getSize(), CPoint(8, 8));
    // Points 1..3 are device pixels 2..5. The red pixel columns 0-1 land on device columns 2-3 and
    // the blue columns on 4-5, so pixels 1 and 6 stay empty.
    target->drawBitmap(bitmap, CRect(1, 1, 3, 3));
    cairo_surface_t* s = target->getSurface();
    EXPECT_EQ(pixel_at(s, 2, 2), kRed);
    EXPECT_EQ(pixel_at(s, 3, 5), kRed);
    EXPECT_EQ(pixel_at(s, 4, 2), kBlue);
    EXPECT_EQ(pixel_at(s, 5, 5), kBlue);
    EXPECT_EQ(pixel_at(s, 6, 2), kNothing);
    EXPECT_EQ(pixel_at(s, 1, 1), kNothing);
}

// Drawn larger or smaller than its pixels, the filter reads past a bitmap's
// outer pixels: a uniform picture keeps its colour up to its edges and
// nothing spills past them.
TEST(VstguiBitmap, AScaledUniformBitmapKeepsItsColourToTheEdges)
{
    constexpr CColor kBrown{0xC8, 0x73, 0x36, 255};
    constexpr int kSide = 6;  // pixels
    const auto png = make_png(kSide, kSide, [](int, int) { return kBrown; });
    // The drawn size in device pixels is kSide * device_scale / bitmap_scale, for example 6 * 2 /
    // 0.75 = 16. The list covers scales below, at and above 1 on both sides.
    const struct {
        double bitmap_scale;  // bitmap pixels per point
        double device_scale;  // device pixels per point
    } scales[] = {{0.25, 1}, {0.5, 1}, {0.75, 1}, {1.5, 1}, {3, 1}, {0.25, 2}, {0.75, 2}, {1, 2}, {3, 2}};
    // One origin at the corner and one that is not.
    const CPoint origins[] = {{0, 0}, {3, 5}};
    for (const auto& scale : scales) {
        for (const CPoint& origin : origins) {
            for (const bool from_inside : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "bitmap scale " << scale.bitmap_scale << ", device scale " << scale.device_scale
                             << ", at " << origin.x << "," << origin.y << (from_inside ? ", from one point in" : ""));
                auto bitmap = CBitmap::fromPNG(png.data(), png.size(), scale.bitmap_scale);
                // The picture's size in points, for example 6 / 0.25 = 24 or 6 / 3 = 2.
                const CCoord points = kSide / scale.bitmap_scale;
                // From one point in, into a destination one point larger than what is left.
                const CPoint offset = from_inside ? CPoint(1, 1) : CPoint();
                // Points left after the offset. The destination is one point larger than this, so
                // its extra row and column must stay empty.
                const CCoord inside = points - offset.x;
                auto target = COffscreenContext::create(nullptr, 32, 32, scale.device_scale);
                ASSERT_TRUE(target);
                target->drawBitmap(bitmap, CRect(origin, CPoint(inside + 1, inside + 1)), offset);
                cairo_surface_t* s = target->getSurface();
                // The expected brown area in device pixels, truncated. With bitmap scale 0.75,
                // device scale 2 and origin (3, 5) drawn from inside: points is 8 and inside is 7,
                // so left is 6, end 20, top 10 and bottom 24.
                const int left = static_cast<int>(origin.x * scale.device_scale),
                          top = static_cast<int>(origin.y * scale.device_scale),
                          end = static_cast<int>((origin.x + inside) * scale.device_scale),
                          bottom = static_cast<int>((origin.y + inside) * scale.device_scale);
                int off = 0;
                for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
                    for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
                        const bool in = x >= left && x < end && y >= top && y < bottom;
                        const CColor want = in ? kBrown : kNothing;
                        // Every wrong pixel is counted, but only the first three are reported, so
                        // a whole wrong edge does not flood the output.
                        if (pixel_at(s, x, y) != want && off++ < 3)
                            ADD_FAILURE()
                                << "pixel " << x << "," << y << ": " << testing::PrintToString(pixel_at(s, x, y));
                    }
                }
                EXPECT_EQ(off, 0) << "pixels off the picture's colour or outside it";
            }
        }
    }
}

TEST(VstguiBitmap, OffscreenContextDrawsIntoItsBitmap)
{
    // A zero or negative side gives no context.
    EXPECT_FALSE(COffscreenContext::create(nullptr, 0, 10));
    EXPECT_FALSE(COffscreenContext::create(nullptr, 10, -1));

    auto offscreen = COffscreenContext::create(nullptr, 6, 3);
    ASSERT_TRUE(offscreen);
    offscreen->beginDraw();
    offscreen->setFillColor(kGreen);
    offscreen->drawRect(CRect(0, 0, 3, 3), kDrawFilled);
    offscreen->endDraw();
    SharedPointer<CBitmap> result = offscreen->getBitmap();
    offscreen = nullptr;  // the bitmap outlives its context
    EXPECT_EQ(result->getWidth(), 6);

    auto target = COffscreenContext::create(nullptr, 6, 3);
    // Only columns 0..2 were filled, so column 2 is green and column 3 is empty.
    target->drawBitmap(result, CRect(0, 0, 6, 3));
    EXPECT_EQ(pixel_at(target->getSurface(), 2, 2), kGreen);
    EXPECT_EQ(pixel_at(target->getSurface(), 3, 2), kNothing);
}

TEST(VstguiBitmap, PixelAccessReadsAndWritesStraightAlpha)
{
    // 2 x 1 points at scale 1 is 2 pixels of 4 bytes each, which is the 8 bytes per row checked
    // below.
    CBitmap bitmap(CPoint(2, 1), 1);
    ASSERT_FALSE(bitmap.isEmpty());
    {
        // The block ends this access before the surface is read.
        auto access = bitmap.getPlatformBitmap()->lockPixels(true);
        ASSERT_TRUE(access);
        EXPECT_EQ(access->getBytesPerRow(), 8u);
        ASSERT_EQ(access->getPixelFormat(), IPlatformBitmapPixelAccess::kBGRA);
        std::uint8_t* p = access->getAddress();
        EXPECT_EQ(p[3], 0);                                               // starts transparent
        // In BGRA order: byte 0 is blue at 255 with alpha 255, and the second pixel is red 255
        // with alpha 128, in straight alpha.
        const std::uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 255, 128};  // blue opaque, red half
        std::copy(pixels, pixels + 8, p);
    }
    cairo_surface_t* s = bitmap.getPlatformBitmap()->getSurface();
    EXPECT_EQ(pixel_at(s, 0, 0), kBlue);
    const CColor half = pixel_at(s, 1, 0);
    EXPECT_EQ(half.alpha, 128);
    // Cairo's ARGB32 surface stores premultiplied values, so red can come back 1 off after the
    // round trip.
    EXPECT_NEAR(half.red, 255, 1);

    // A second lock gives straight alpha again: byte 7 is alpha and byte 6 is red, within
    // rounding.
    auto again = bitmap.getPlatformBitmap()->lockPixels(true);
    EXPECT_EQ(again->getAddress()[7], 128);
    EXPECT_NEAR(again->getAddress()[6], 255, 1);
}

}  // namespace
