/*
 * Tests turning host images into bitmaps, and the preview pane built on that. makeImageBitmap
 * converts each pixel format with clamping, flips bottom-up rows and skips row padding. Through
 * PreviewRig, setImage keeps a copy of the picture and marks a rebuild. updateBitmap then builds
 * the bitmap once, running the host's display transform only if both the pane and the host allow
 * it. Hidden, detached or empty cases leave no background and drop the pending mark.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "effect/controls/image_bitmap.h"
#include "platform/vstgui/cbitmap_pixel_access.h"
#include "tests/effect/controls/preview_rig.h"
#include "tests/platform/vstgui/geometry_print.h"
#include "tests/platform/vstgui/pixel_probe.h"

using namespace VSTGUI;
using lumivex_test::Argb;
using lumivex_test::float_image;
using lumivex_test::PreviewRig;
using lumivex_test::solid_image;

namespace {

CColor bitmapPixel(CBitmap* bitmap, std::uint32_t x, std::uint32_t y)
{
    auto access = CBitmapPixelAccess::create(bitmap);
    CColor c;
    // A default CColor comes back when no access can be made or the position is out of range.
    if (!access || !access->setPosition(x, y)) return c;
    access->getColor(c);
    return c;
}

// A 2 x 1 picture in any format from the channel values of its two pixels, given A, R, G, B.
template <class T>
std::unique_ptr<zt1::image> twoPixels(zt1::image_format format, std::array<T, 4> first, std::array<T, 4> second)
{
    auto picture = std::make_unique<zt1::image>(2, 1, format);
    const bool rgba = format >= zt1::rgba_8bit;
    std::array<T, 8> stored{};
    for (int p = 0; p < 2; ++p) {
        const std::array<T, 4>& c = p == 0 ? first : second;
        for (int i = 0; i < 4; ++i) stored[p * 4 + (rgba ? (i + 3) % 4 : i)] = c[i];
    }
    // Copies exactly eight channels, which is the whole 2 x 1 picture.
    std::memcpy(picture->data, stored.data(), sizeof stored);
    return picture;
}

TEST(PreviewBitmap, EachFormatConvertsItsChannelsClamped)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::unique_ptr<zt1::image> picture;
        CColor first;        // opaque: colour bytes exact
        std::uint8_t alpha;  // of the second pixel, black
    };
    std::vector<Case> cases;
    // 32768 is full scale for the 15-bit format.
    const std::uint16_t w15max = 32768;
    cases.push_back({"argb_8bit", twoPixels<std::uint8_t>(zt1::argb_8bit, {255, 10, 128, 250}, {77, 0, 0, 0}),
                     CColor(10, 128, 250, 255), 77});
    cases.push_back({"rgba_8bit", twoPixels<std::uint8_t>(zt1::rgba_8bit, {255, 10, 128, 250}, {77, 0, 0, 0}),
                     CColor(10, 128, 250, 255), 77});
    // Whole part of word / 256.
    cases.push_back({"argb_16bit",
                     twoPixels<std::uint16_t>(zt1::argb_16bit, {65535, 256, 32768, 511}, {25600, 0, 0, 0}),
                     CColor(1, 128, 1, 255), 100});
    cases.push_back({"rgba_16bit",
                     twoPixels<std::uint16_t>(zt1::rgba_16bit, {65535, 256, 32768, 511}, {25600, 0, 0, 0}),
                     CColor(1, 128, 1, 255), 100});
    // Whole part of word x 255 / 32768; beyond 32768 clamped.
    cases.push_back({"argb_15bit",
                     twoPixels<std::uint16_t>(zt1::argb_15bit, {w15max, 16384, 40000, 128}, {65535, 0, 0, 0}),
                     CColor(127, 255, 0, 255), 255});
    // Whole part of value x 255, within 0..255; NaN is 0.
    cases.push_back({"argb_float", twoPixels<float>(zt1::argb_float, {1.0f, 0.5f, 1.2f, -0.3f}, {nan, 0, 0, 0}),
                     CColor(127, 255, 0, 255), 0});
    cases.push_back({"rgba_float", twoPixels<float>(zt1::rgba_float, {7.0f, 0.5f, 1.2f, -0.3f}, {0.5f, 0, 0, 0}),
                     CColor(127, 255, 0, 255), 127});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bitmap = zt1::makeImageBitmap(*c.picture);
        ASSERT_FALSE(bitmap->isEmpty());
        EXPECT_EQ(bitmap->getSize(), CPoint(2, 1));
        EXPECT_EQ(bitmapPixel(bitmap, 0, 0), c.first);
        EXPECT_EQ(bitmapPixel(bitmap, 1, 0).alpha, c.alpha);
    }
}

TEST(PreviewBitmap, RowsComeUprightAndPaddedRowsAreSkipped)
{
    // Two rows of 1 pixel in a padded buffer, stored bottom row first.
    std::vector<float> stored = {1, 0, 0, 1, 9, 9, 9, 9, 1, 1, 0, 0, 9, 9, 9, 9};  // blue row, then red row
    zt1::image foreign;
    foreign.data = reinterpret_cast<std::uint8_t*>(stored.data());
    foreign.width = 1;
    foreign.height = 2;
    foreign.stride = 32;
    foreign.format = zt1::argb_float;
    for (std::uint32_t bottomUp : {0u, 1u}) {
        SCOPED_TRACE(bottomUp);
        foreign.bottom_up = bottomUp;
        auto bitmap = zt1::makeImageBitmap(foreign);
        const CColor top = bitmapPixel(bitmap, 0, 0), bottom = bitmapPixel(bitmap, 0, 1);
        EXPECT_EQ(top, bottomUp ? CColor(255, 0, 0, 255) : CColor(0, 0, 255, 255));
        EXPECT_EQ(bottom, bottomUp ? CColor(0, 0, 255, 255) : CColor(255, 0, 0, 255));
    }
    // A default image converts to an empty bitmap.
    EXPECT_TRUE(zt1::makeImageBitmap(zt1::image())->isEmpty());
}

TEST(PreviewPane, ShowsTheLatestPictureUprightCentredInTheView)
{
    PreviewRig rig;
    // 1600 x 900: upper half red, lower half blue, stored bottom-up.
    auto picture = float_image(1600, 900, [](std::size_t, std::size_t y) {
        return y < 450 ? Argb{1, 1, 0, 0} : Argb{1, 0, 0, 1};
    });
    zt1::image bottomUp(1600, 900, zt1::argb_float);
    bottomUp.bottom_up = 1;
    for (std::size_t y = 0; y < 900; ++y) std::memcpy(bottomUp.row(y), picture->row(y), 1600 * 16);
    // With the host transform off, the colours are shown exactly.
    rig.host->transform = false;
    rig.show(bottomUp);
    rig.frame->render();
    using lumivex_test::pixel_at;
    cairo_surface_t* shown = rig.frame->getBackBuffer();
    // Content (45, 94, 955, 605.875): black around it.
    EXPECT_EQ(pixel_at(shown, 500, 150), CColor(255, 0, 0, 255));
    EXPECT_EQ(pixel_at(shown, 500, 550), CColor(0, 0, 255, 255));
    EXPECT_EQ(pixel_at(shown, 20, 350), CColor(0, 0, 0, 255));
    EXPECT_EQ(pixel_at(shown, 500, 80), CColor(0, 0, 0, 255));
    EXPECT_EQ(pixel_at(shown, 500, 620), CColor(0, 0, 0, 255));
    EXPECT_EQ(pixel_at(shown, 50, 100), CColor(255, 0, 0, 255));

    // Zoomed, the bitmap keeps fitting the content at the same pixels.
    IPlatformBitmap* pixels = rig.preview->getBackground()->getPlatformBitmap();
    // Zooming must reuse the same platform bitmap at scale 1, not rebuild it.
    rig.zoomTo(1);
    EXPECT_EQ(rig.preview->getBackground()->getPlatformBitmap(), pixels);
    EXPECT_EQ(rig.preview->getBackground()->getSize(), CPoint(1600, 900));
    EXPECT_DOUBLE_EQ(pixels->getScaleFactor(), 1);
}

TEST(PreviewPane, TheDisplayTransformRunsOncePerPicture)
{
    PreviewRig rig;
    auto grey = solid_image(40, 30, {1, 0.2f, 0.2f, 0.2f});
    rig.preview->setImage(*grey);
    // Nothing converts until updateBitmap. The second updateBitmap finds no pending rebuild, so
    // the two setImage calls cost one conversion.
    rig.preview->setImage(*grey);  // a burst between two idle ticks
    EXPECT_EQ(rig.host->conversions, 0);
    rig.preview->updateBitmap();
    rig.preview->updateBitmap();
    EXPECT_EQ(rig.host->conversions, 1);
    // The shown bitmap came through the transform (red turned to 1).
    EXPECT_EQ(bitmapPixel(rig.preview->getBackground(), 5, 5), CColor(255, 51, 51, 255));
    // The caller's picture is untouched.
    EXPECT_EQ(reinterpret_cast<const float*>(grey->row(0))[1], 0.2f);
    rig.show(*grey);
    EXPECT_EQ(rig.host->conversions, 2);

    // Switched off: the next picture is shown as it is.
    rig.preview->setDisplayTransform(false);
    EXPECT_FALSE(rig.preview->getDisplayTransform());
    EXPECT_EQ(bitmapPixel(rig.preview->getBackground(), 5, 5), CColor(255, 51, 51, 255));
    rig.show(*grey);
    EXPECT_EQ(rig.host->conversions, 2);
    EXPECT_EQ(bitmapPixel(rig.preview->getBackground(), 5, 5), CColor(51, 51, 51, 255));
    // A host without a transform is not asked to convert.
    rig.preview->setDisplayTransform(true);
    // The pane still wants the transform, but a host without one is skipped.
    rig.host->transform = false;
    rig.show(*grey);
    EXPECT_EQ(rig.host->conversions, 2);
}

TEST(PreviewPane, AHiddenViewConvertsNothingUntilAPictureArrivesWhileShown)
{
    PreviewRig rig;
    auto grey = solid_image(40, 30, {1, 0.2f, 0.2f, 0.2f});
    // While hidden, the picture is not kept as pending, and becoming visible does not bring it
    // back.
    rig.preview->setVisible(false);
    rig.show(*grey);
    EXPECT_EQ(rig.host->conversions, 0);
    EXPECT_EQ(rig.preview->getBackground(), nullptr);
    EXPECT_FALSE(rig.preview->isRebuildPending());
    rig.preview->setVisible(true);
    rig.preview->updateBitmap();  // the mark went with the hidden tick
    EXPECT_EQ(rig.preview->getBackground(), nullptr);
    rig.show(*grey);
    EXPECT_EQ(rig.host->conversions, 1);
    EXPECT_NE(rig.preview->getBackground(), nullptr);
}

TEST(PreviewPane, NothingIsConvertedWithoutComponentOrWhileDetached)
{
    PreviewRig rig;
    auto grey = solid_image(40, 30, {1, 0.2f, 0.2f, 0.2f});
    // Not in a view tree: no scroller to fit, nothing to show.
    lumivex_test::TestPreview loose(CRect(0, 0, 100, 100), rig.component);
    loose.setImage(*grey);
    loose.updateBitmap();
    EXPECT_EQ(loose.getBackground(), nullptr);
    EXPECT_EQ(loose.getContentSize(), CRect(0, 0, 40, 30));
    EXPECT_EQ(rig.host->conversions, 0);

    rig.preview->setImage(*grey);
    // Without a component, the pending rebuild is dropped and no bitmap is made.
    rig.component->detach_host();
    rig.component.reset();
    rig.preview->updateBitmap();
    EXPECT_EQ(rig.preview->getBackground(), nullptr);
    EXPECT_FALSE(rig.preview->isRebuildPending());
}

TEST(PreviewPane, EmptyPicturesAndEmptyViewsFitAndShowNothing)
{
    {
        PreviewRig rig;
        rig.show(zt1::image());
        // An empty picture leaves the zoom at 0.
        EXPECT_EQ(rig.scroller->getZoom(), 0);
        EXPECT_EQ(rig.preview->getBackground(), nullptr);
        EXPECT_EQ(rig.preview->getContentSize(), CRect());
        // A later picture with pixels still fits first.
        rig.show(*solid_image(1600, 900, {1, 1, 1, 1}));
        // 0.56875 = 910 / 1600. The 900-px height becomes 511.875, matching the content rectangle
        // of the earlier test.
        EXPECT_DOUBLE_EQ(rig.scroller->getZoom(), 0.56875);
        // A view squeezed to nothing keeps the bitmap's scale finite.
        const double scale = rig.preview->getBackground()->getPlatformBitmap()->getScaleFactor();
        // A zero-size view must not change the bitmap's scale, which keeps it finite.
        rig.preview->setViewSize(CRect(0, 0, 0, 0));
        EXPECT_DOUBLE_EQ(rig.preview->getBackground()->getPlatformBitmap()->getScaleFactor(), scale);
        rig.frame->render();
    }
    // A view with zero height fits at zoom 0 and converts nothing.
    PreviewRig flat(CRect(0, 0, 1000, 0));
    flat.show(*solid_image(1600, 900, {1, 1, 1, 1}));
    EXPECT_EQ(flat.scroller->getZoom(), 0);
    EXPECT_EQ(flat.preview->getBackground(), nullptr);
    EXPECT_EQ(flat.host->conversions, 0);
    flat.frame->render();
}

TEST(PreviewPane, ACopyHasItsOwnPicture)
{
    PreviewRig rig;
    rig.preview->setDisplayTransform(false);
    rig.preview->setImage(*solid_image(40, 30, {1, 0.2f, 0.2f, 0.2f}));
    // The copy keeps the transform flag, the pending rebuild and the content size, but its picture
    // data is its own.
    auto copy = owned(static_cast<lumivex_test::TestPreview*>(rig.preview->newCopy()));
    EXPECT_FALSE(copy->getDisplayTransform());
    EXPECT_TRUE(copy->isRebuildPending());
    EXPECT_EQ(copy->getContentSize(), CRect(0, 0, 40, 30));
    EXPECT_NE(copy->getFrameImage().data, rig.preview->getFrameImage().data);
}

}  // namespace
