// The nine-part cache: rendered once per size on the frame (at its zoom),
// drawn from the cache, and never rendered while drawing.
#include <gtest/gtest.h>

#include "effect/controls/ccached_nine_part_tiled_bitmap.h"
#include "effect/controls/czt_bitmap.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cview_container.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/platform/vstgui/png_fixture.h"

using namespace VSTGUI;
using lumivex_test::make_png;
using lumivex_test::pixel_at;
using zt1::CCachedNinePartTiledBitmap;

namespace {

// Picture colours: edge and middle of the test image, plus the frame background, which also shows
// where nothing was drawn.
constexpr CColor kEdge{0, 0, 255, 255}, kMiddle{255, 255, 0, 255}, kBack{47, 47, 47, 255};

// Counts how often the nine parts are rendered.
class CountedNinePart : public CNinePartTiledBitmap {
public:
    using CNinePartTiledBitmap::CNinePartTiledBitmap;
    // Counts calls to the wrapped nine-part draw, which the cache makes only while preparing a
    // size.
    int renders = 0;
    void draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha) override
    {
        ++renders;
        CNinePartTiledBitmap::draw(context, rect, offset, alpha);
    }
};

class NinePartCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 9 x 9 px at scale 1: a 3-px blue border round a yellow middle.
        const auto png =
            make_png(9, 9, [](int x, int y) { return x < 3 || y < 3 || x > 5 || y > 5 ? kEdge : kMiddle; });
        auto picture = CBitmap::fromPNG(png.data(), png.size());
        // The insets are 3 on every side, so the 3-px blue border is the fixed edge and the 3x3
        // yellow middle is the tiled part.
        auto counted = makeOwned<CountedNinePart>(picture->getPlatformBitmap(), CNinePartTiledDescription(3, 3, 3, 3));
        // A second handle, so renders can still be read after ownership moves into the cache.
        source = counted;
        cached = makeOwned<CCachedNinePartTiledBitmap>(std::move(counted));
        frame = owned(new CFrame(CRect(0, 0, 100, 80)));
        frame->setBackgroundColor(kBack);
        // The panel spans 40 x 30 points, the size the tests prepare.
        panel = new CViewContainer(CRect(10, 10, 50, 40));
        panel->setBackground(cached);
        frame->addView(panel);
    }

    SharedPointer<CountedNinePart> source;
    SharedPointer<CCachedNinePartTiledBitmap> cached;
    SharedPointer<CFrame> frame;
    CViewContainer* panel = nullptr;
};

TEST_F(NinePartCache, PreparesEachSizeOnceAndDrawsFromTheCache)
{
    EXPECT_TRUE(cached->isEmpty()) << "no pixels of its own";
    // Preparing the same size twice renders once; a new height renders again.
    cached->prepare(frame, 40, 30);
    cached->prepare(frame, 40, 30);
    EXPECT_EQ(source->renders, 1);
    EXPECT_TRUE(cached->isPrepared(40, 30));
    cached->prepare(frame, 40, 31);
    EXPECT_EQ(source->renders, 2);

    frame->render();
    frame->render();
    EXPECT_EQ(source->renders, 2) << "drawing uses the cache";
    cairo_surface_t* s = frame->getBackBuffer();
    // The panel covers x 10..49 and y 10..39. The 3-px edge is x 10..12, so x 13 is middle, and
    // (50, 40) lies outside the panel.
    EXPECT_EQ(pixel_at(s, 10, 10), kEdge);
    EXPECT_EQ(pixel_at(s, 12, 20), kEdge);
    EXPECT_EQ(pixel_at(s, 13, 20), kMiddle);
    EXPECT_EQ(pixel_at(s, 30, 25), kMiddle);
    EXPECT_EQ(pixel_at(s, 49, 39), kEdge);
    EXPECT_EQ(pixel_at(s, 50, 40), kBack);
}

TEST_F(NinePartCache, AnUnpreparedSizeNeverRendersTheParts)
{
    cached->prepare(frame, 40, 31);  // close is not enough: the size is exact
    frame->render();
    EXPECT_EQ(source->renders, 1);
    cairo_surface_t* s = frame->getBackBuffer();
    EXPECT_EQ(pixel_at(s, 30, 25), kBack) << "no middle";
    EXPECT_NE(pixel_at(s, 10, 25), kEdge) << "no edge";
    // The marker: the rectangle's outline in the context's frame colour.
    EXPECT_EQ(pixel_at(s, 10, 25), kBlackCColor);
    EXPECT_EQ(pixel_at(s, 30, 10), kBlackCColor);
    // A frame-less preparation and a preparation of an empty size do nothing harmful.
    auto alone = makeOwned<CCachedNinePartTiledBitmap>(nullptr);
    alone->prepare(nullptr, 10, 10);
    EXPECT_FALSE(alone->isPrepared(10, 10));
    // A zero width is never marked prepared.
    cached->prepare(frame, 0, 10);
    EXPECT_FALSE(cached->isPrepared(0, 10));
}

TEST_F(NinePartCache, ARenderingOnAZoomedFrameIsCrispThere)
{
    // At zoom 2 the rendering keeps its 40 x 30 point size but holds 80 x 60 device pixels.
    ASSERT_TRUE(frame->setZoom(2));
    cached->prepare(frame, 40, 30);
    CBitmap* rendering = cached->getPrepared(40, 30);
    ASSERT_TRUE(rendering);
    EXPECT_EQ(rendering->getSize(), CPoint(40, 30));
    EXPECT_EQ(rendering->getPlatformBitmap()->getSize(), CPoint(80, 60));
    frame->render();
    cairo_surface_t* s = frame->getBackBuffer();
    // The 3-pt edge is six whole device pixels, then the middle, no blend.
    EXPECT_EQ(pixel_at(s, 25, 40), kEdge);
    EXPECT_EQ(pixel_at(s, 26, 40), kMiddle);
    EXPECT_EQ(pixel_at(s, 20, 20), kEdge);
    EXPECT_EQ(pixel_at(s, 19, 19), kBack);
}

TEST(NinePartCacheWithThePanelPicture, TheHairlineIsSharpAtBothZooms)
{
    // The side panel's picture: flat panel grey under a darker top hairline.
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        auto frame = owned(new CFrame(CRect(0, 0, 482, 100)));
        ASSERT_TRUE(frame->setZoom(zoom));
        // Loaded from the module resource panel_first.png, with the same 3-px insets.
        auto nine = makeOwned<CNinePartTiledBitmap>(CResourceDescription("panel_first.png"),
                                                    CNinePartTiledDescription(3, 3, 3, 3));
        ASSERT_FALSE(nine->isEmpty());
        auto cached = makeOwned<CCachedNinePartTiledBitmap>(nine);
        cached->prepare(frame, 482, 100);
        auto* panel = new CViewContainer(CRect(0, 0, 482, 100));
        panel->setBackground(cached);
        frame->addView(panel);
        frame->render();
        cairo_surface_t* s = frame->getBackBuffer();
        const int z = static_cast<int>(zoom);
        // The top row at the panel's middle column is taken as the hairline colour; it must be
        // darker than the panel grey.
        const CColor hairline = pixel_at(s, 240 * z, 0);
        EXPECT_LT(hairline.red, 47);
        // Rows 0..z-1 all show the hairline and row z shows the grey, so the hairline is exactly
        // one point tall at either zoom.
        for (int y = 0; y < z; ++y) EXPECT_EQ(pixel_at(s, 240 * z, y), hairline) << "the hairline is one point";
        EXPECT_EQ(pixel_at(s, 240 * z, z), CColor(47, 47, 47, 255)) << "and ends on a pixel edge";
        EXPECT_EQ(pixel_at(s, 240 * z, 50 * z), CColor(47, 47, 47, 255));
    }
}

}  // namespace
