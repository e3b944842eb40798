/*
 * Tests CDrawContext drawing straight onto a cairo image surface that the fixture first fills
 * white, then reads pixels back with pixel_at to check coverage, colours, clipping, transforms,
 * scale and text. make builds the surface and a context at a chosen scale. TearDown drops the
 * context before destroying the surface, so tests that need a different size call TearDown and
 * then make themselves. inked counts non-white pixels in a pixel rectangle, which turns coverage
 * rules into exact numbers.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cdraw_context.h"
#include "tests/platform/vstgui/pixel_probe.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;

namespace {

constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kNothing{0, 0, 0, 0};

// A surface of w x h pixels filled white, and a context on it.
class VstguiDrawContext : public ::testing::Test {
protected:
    void make(int w, int h, double scale = 1)
    {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        // The context is created after the white paint, so every test starts from a white surface.
        context_ = owned(new CDrawContext(surface_, scale));
    }
    void SetUp() override { make(40, 40); }
    void TearDown() override
    {
        // The context goes first because it draws on the surface destroyed next.
        context_ = nullptr;
        cairo_surface_destroy(surface_);
    }
    CColor at(int x, int y) { return pixel_at(surface_, x, y); }
    // Counts pixels that are not white inside a pixel rectangle.
    int inked(int l, int t, int r, int b)
    {
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) n += at(x, y) != kWhite;
        return n;
    }

    cairo_surface_t* surface_ = nullptr;
    SharedPointer<CDrawContext> context_;
};

TEST_F(VstguiDrawContext, FilledRectCoversExactlyItsPixels)
{
    context_->setFillColor(kRed);
    context_->drawRect(CRect(10, 10, 20, 20), kDrawFilled);
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(19, 19), kRed);
    EXPECT_EQ(at(9, 10), kWhite);
    EXPECT_EQ(at(20, 19), kWhite);
    EXPECT_EQ(at(19, 20), kWhite);
    // Exactly pixels 10..19 on each axis, 100 in all. Edges at whole points leave no antialiased
    // fringe.
    EXPECT_EQ(inked(0, 0, 40, 40), 100);
}

TEST_F(VstguiDrawContext, StrokedRectStaysInsideItsRectangle)
{
    context_->setFrameColor(kRed);
    context_->setLineWidth(1);
    context_->drawRect(CRect(10, 10, 20, 20), kDrawStroked);
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(19, 15), kRed);
    EXPECT_EQ(at(15, 19), kRed);
    EXPECT_EQ(at(15, 15), kWhite);
    EXPECT_EQ(at(9, 15), kWhite);
    EXPECT_EQ(at(20, 15), kWhite);
    // A one-pixel frame inside 10..19: 4 sides of 10 minus the 4 shared corners gives 36.
    EXPECT_EQ(inked(0, 0, 40, 40), 36);
}

TEST_F(VstguiDrawContext, FilledAndStrokedUsesBothColours)
{
    context_->setFillColor({0, 0, 255, 255});
    context_->setFrameColor(kRed);
    context_->setLineWidth(2);
    context_->drawRect(CRect(0, 0, 10, 10), kDrawFilledAndStroked);
    // The width-2 frame stays inside the rectangle and covers pixels 0 and 1; the fill starts at
    // pixel 2.
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(1, 5), kRed);
    EXPECT_EQ(at(2, 5), CColor(0, 0, 255, 255));
}

TEST_F(VstguiDrawContext, AlphaZeroIsInvisibleAndAlphaBlends)
{
    context_->setFillColor({255, 0, 0, 0});
    context_->drawRect(CRect(0, 0, 40, 40), kDrawFilled);
    context_->setFrameColor({0, 0, 0, 0});
    context_->drawLine({0, 5}, {40, 5});
    context_->setFontColor({0, 0, 0, 0});
    context_->drawString("Hidden", CRect(0, 0, 40, 40));
    // Alpha 0 makes the fill, the line and the text all invisible.
    EXPECT_EQ(inked(0, 0, 40, 40), 0);

    context_->setFillColor({0, 0, 0, 128});
    context_->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
    const CColor half = at(5, 5);
    // Black at 128 over white leaves about 255 - 128 = 127 per channel, and the surface stays
    // opaque.
    EXPECT_NEAR(half.red, 127, 1);
    EXPECT_EQ(half.alpha, 255);

    // Global alpha 0 hides even an opaque fill colour.
    context_->setGlobalAlpha(0);
    context_->setFillColor(kRed);
    context_->drawRect(CRect(20, 20, 30, 30), kDrawFilled);
    EXPECT_EQ(at(25, 25), kWhite);
}

TEST_F(VstguiDrawContext, AliasedLinesHitWholePixels)
{
    context_->setFrameColor(kRed);
    context_->setLineWidth(1);
    // A width-1 line at y = 5 covers only row 5.
    context_->drawLine({0, 5}, {40, 5});
    EXPECT_EQ(at(20, 5), kRed);
    EXPECT_EQ(at(20, 4), kWhite);
    EXPECT_EQ(at(20, 6), kWhite);

    context_->setLineWidth(2);
    context_->drawLine({10, 20}, {10, 30});  // width 2 around x = 10: pixels 9 and 10
    EXPECT_EQ(at(9, 25), kRed);
    EXPECT_EQ(at(10, 25), kRed);
    EXPECT_EQ(at(8, 25), kWhite);
    EXPECT_EQ(at(11, 25), kWhite);
}

TEST_F(VstguiDrawContext, DashedLineLeavesGaps)
{
    context_->setFrameColor(kRed);
    context_->setLineWidth(1);
    CLineStyle dash = kLineOnOffDash;
    // 4 on and 4 off from x = 0: pixels 0-3 are drawn, 4-7 are a gap and 8-11 are drawn again.
    dash.dashLengths = {4, 4};
    context_->setLineStyle(dash);
    context_->drawLine({0, 5}, {40, 5});
    EXPECT_EQ(at(1, 5), kRed);
    EXPECT_EQ(at(5, 5), kWhite);
    EXPECT_EQ(at(9, 5), kRed);
}

TEST_F(VstguiDrawContext, EllipseFillsItsMiddleNotItsCorners)
{
    context_->setFillColor(kRed);
    context_->drawEllipse(CRect(0, 0, 40, 20), kDrawFilled);
    EXPECT_EQ(at(20, 10), kRed);
    // The left edge of the ellipse is covered at mid-height, while the corners of its box stay
    // white.
    EXPECT_EQ(at(2, 10), kRed);
    EXPECT_EQ(at(0, 0), kWhite);
    EXPECT_EQ(at(39, 19), kWhite);
    EXPECT_EQ(at(20, 25), kWhite);

    context_->setFillColor(kNothing);
    context_->setFrameColor({0, 255, 0, 255});
    context_->setLineWidth(2);
    context_->drawEllipse(CRect(0, 20, 20, 40), kDrawStroked);
    EXPECT_EQ(at(10, 30), kWhite);  // a ring: its centre stays empty
    EXPECT_EQ(at(10, 20), CColor(0, 255, 0, 255));

    context_->drawEllipse(CRect(30, 30, 30, 40), kDrawFilled);  // zero width: nothing, no error
    EXPECT_EQ(cairo_surface_status(surface_), CAIRO_STATUS_SUCCESS);
}

TEST_F(VstguiDrawContext, RoundRectPathRoundsItsCorners)
{
    // The corner pixels stay white while the midpoints of the edges are covered.
    auto path = context_->createRoundRectGraphicsPath(CRect(0, 0, 40, 20), 10);
    context_->setFillColor(kRed);
    context_->drawGraphicsPath(path, CDrawContext::kPathFilled);
    EXPECT_EQ(at(20, 0), kRed);
    EXPECT_EQ(at(0, 10), kRed);
    EXPECT_EQ(at(20, 10), kRed);
    EXPECT_EQ(at(0, 0), kWhite);
    EXPECT_EQ(at(39, 19), kWhite);

    context_->setFrameColor({0, 0, 255, 255});
    context_->setLineWidth(1);
    auto square = context_->createGraphicsPath();
    // Half-pixel coordinates put a 1-pixel stroke on whole pixel rows and columns. closeSubpath
    // adds the diagonal back to the start, which leaves (8, 32) outside the triangle.
    square->beginSubpath({5.5, 25.5});
    square->addLine({15.5, 25.5});
    square->addLine({15.5, 35.5});
    square->closeSubpath();
    context_->drawGraphicsPath(square, CDrawContext::kPathStroked);
    EXPECT_EQ(at(10, 25), CColor(0, 0, 255, 255));
    EXPECT_EQ(at(15, 30), CColor(0, 0, 255, 255));
    EXPECT_EQ(at(8, 32), kWhite);
}

TEST_F(VstguiDrawContext, ClipRectLimitsDrawingAndStateRestores)
{
    context_->setClipRect(CRect(0, 0, 10, 10));
    // The state is saved after the first clip, so restoring brings back that clip and the fill
    // colour as it was then.
    context_->saveGlobalState();
    context_->setFillColor(kRed);
    context_->setClipRect(CRect(5, 5, 8, 8));
    CRect clip;
    EXPECT_EQ(context_->getClipRect(clip), CRect(5, 5, 8, 8));
    context_->drawRect(CRect(0, 0, 40, 40), kDrawFilled);
    // Only the 3 x 3 pixels inside the inner clip are drawn.
    EXPECT_EQ(inked(0, 0, 40, 40), 9);
    context_->restoreGlobalState();
    EXPECT_EQ(context_->getClipRect(clip), CRect(0, 0, 10, 10));
    EXPECT_EQ(context_->getFillColor(), kWhiteCColor);
    // Resetting the clip returns it to the whole 40 x 40 surface.
    context_->resetClipRect();
    EXPECT_EQ(context_->getClipRect(clip), CRect(0, 0, 40, 40));
}

TEST_F(VstguiDrawContext, PushedTransformOffsetsDrawingAndClip)
{
    context_->pushTransform(CGraphicsTransform().translate(20, 10));
    CRect clip;
    // The clip is reported in the translated space, which is the surface 0..40 shifted by -20 and
    // -10.
    EXPECT_EQ(context_->getClipRect(clip), CRect(-20, -10, 20, 30));
    context_->setFillColor(kRed);
    context_->drawRect(CRect(0, 0, 5, 5), kDrawFilled);
    context_->popTransform();
    EXPECT_EQ(at(20, 10), kRed);
    EXPECT_EQ(at(24, 14), kRed);
    EXPECT_EQ(at(0, 0), kWhite);
    // 5 x 5 = 25 pixels, at 20..24 across and 10..14 down.
    EXPECT_EQ(inked(0, 0, 40, 40), 25);
}

TEST_F(VstguiDrawContext, ScaleFactorMapsPointsToPixels)
{
    // The default 40 x 40 surface is replaced with 20 x 20 pixels at scale 2, which is 10 x 10
    // points.
    TearDown();
    make(20, 20, 2);
    CRect clip;
    EXPECT_EQ(context_->getClipRect(clip), CRect(0, 0, 10, 10));
    context_->setFillColor(kRed);
    // The point rectangle 1..2 covers pixels 2..3.
    context_->drawRect(CRect(1, 1, 2, 2), kDrawFilled);
    EXPECT_EQ(at(2, 2), kRed);
    EXPECT_EQ(at(3, 3), kRed);
    EXPECT_EQ(at(1, 1), kWhite);
    EXPECT_EQ(at(4, 4), kWhite);
}

TEST_F(VstguiDrawContext, TextIsDrawnInsideItsRectangleAndMeasured)
{
    TearDown();
    make(200, 40);
    context_->setFont(kNormalFont, 14);
    context_->setFontColor({0, 0, 0, 255});
    const CCoord w = context_->getStringWidth("Hue:");
    EXPECT_GT(w, 10);
    EXPECT_GT(context_->getStringWidth("Hue: 100.00"), w);
    // An empty string measures 0.
    EXPECT_EQ(context_->getStringWidth(""), 0);

    context_->drawString("Hue:", CRect(0, 0, 100, 40), kLeftText);
    // Left-aligned ink lies within the measured width plus 2 pixels of slack, and nothing appears
    // beyond that.
    EXPECT_GT(inked(0, 0, static_cast<int>(w) + 2, 40), 20);
    EXPECT_EQ(inked(static_cast<int>(w) + 2, 0, 200, 40), 0);

    context_->drawString("Hue:", CRect(100, 0, 200, 40), kRightText);
    // Right-aligned ink ends at the rectangle's right edge and stays within the same width.
    EXPECT_GT(inked(200 - static_cast<int>(w) - 2, 0, 200, 40), 20);
    EXPECT_EQ(inked(100, 0, 200 - static_cast<int>(w) - 2, 40), 0);
}

TEST_F(VstguiDrawContext, FontSizeAndStyleOverridesMakeANewFont)
{
    // Overriding the size and style gives the context a new font and leaves the shared kNormalFont
    // at size 12.
    context_->setFont(kNormalFont, 20, kBoldFace);
    ASSERT_NE(context_->getFont(), nullptr);
    EXPECT_EQ(context_->getFont()->getSize(), 20);
    EXPECT_EQ(context_->getFont()->getStyle(), kBoldFace);
    EXPECT_EQ(kNormalFont->getSize(), 12);
    // Without overrides the context uses the very same font object.
    context_->setFont(kNormalFont);
    EXPECT_EQ(context_->getFont(), kNormalFont);
}

TEST_F(VstguiDrawContext, PolygonAndClearRect)
{
    context_->setFillColor(kRed);
    // The hypotenuse runs from (20, 0) to (0, 20), so (18, 18) lies beyond it.
    context_->drawPolygon({{0, 0}, {20, 0}, {0, 20}}, kDrawFilled);
    EXPECT_EQ(at(2, 2), kRed);
    EXPECT_EQ(at(18, 18), kWhite);
    // clearRect makes pixels transparent instead of filling them with a colour.
    context_->clearRect(CRect(0, 0, 5, 5));
    EXPECT_EQ(at(2, 2), kNothing);
    EXPECT_EQ(at(6, 2), kRed);
}

}  // namespace
