/*
 * Drawing and settings of CParamDisplay are checked by rendering a display into an offscreen
 * surface and reading the pixels back through pixel_at. Drawn does the rendering once, when it is
 * constructed. It then answers single pixels, or counts of pixels near a colour inside a
 * rectangle, which is how text is found without knowing the font's exact glyphs. RadiusDisplay
 * records what reaches its override of the round-rect radius setter. kBack and kFrame are the
 * colours the tests expect a display to draw by default, and kNothing is the untouched transparent
 * surface.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/coffscreen_context.h"
#include "platform/vstgui/cparam_display.h"
#include "tests/platform/vstgui/pixel_probe.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;

namespace {

constexpr CColor kBack{35, 35, 35, 255};
constexpr CColor kFrame{100, 100, 100, 255};
constexpr CColor kInk{255, 255, 255, 255};
// Fully transparent, which is what a pixel reads as where nothing was drawn.
constexpr CColor kNothing{0, 0, 0, 0};

// Draws a display into a transparent offscreen of its own size (at the
// display's origin) and answers pixels of it.
struct Drawn {
    // The surface spans from (0, 0) to the view's right and bottom, so it matches the display's
    // size only while the display sits at the origin, as every display here does. The scale
    // multiplies the pixel size: a 40 x 20 view at scale 2 gives 80 x 40 pixels.
    explicit Drawn(CParamDisplay& display, double scale = 1)
    {
        const CRect r = display.getViewSize();
        context = COffscreenContext::create(nullptr, r.right, r.bottom, scale);
        display.draw(context);
        context->endDraw();
    }
    CColor at(int x, int y) const { return pixel_at(context->getSurface(), x, y); }
    // Pixels of the colour's hue (any coverage) inside a pixel rectangle.
    int count(int l, int t, int r, int b, CColor c) const
    {
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) {
                const CColor p = at(x, y);
                // A pixel counts when it is not transparent and each channel lies within 39 of c,
                // so anti-aliased text edges count too. A pixel whose red equals kBack's red
                // counts only when c's red does, which keeps the plain back out of a count of any
                // other colour.
                n += p.alpha > 0 && std::abs(p.red - c.red) < 40 && std::abs(p.green - c.green) < 40 &&
                     std::abs(p.blue - c.blue) < 40 && (p.red != kBack.red || c.red == kBack.red);
            }
        return n;
    }
    SharedPointer<COffscreenContext> context;
};

// A pad-like display that reads the radius as a size of its own.
struct RadiusDisplay : CParamDisplay {
    using CParamDisplay::CParamDisplay;
    void setRoundRectRadius(const CCoord& r) override
    {
        CParamDisplay::setRoundRectRadius(r);
        // Recorded after the base setter has stored the radius; -1 means the override was never
        // reached.
        seen = r;
    }
    CCoord seen = -1;
};

TEST(VstguiParamDisplay, SettingsKeepTheirValuesAndCopiesTakeThem)
{
    auto display = owned(new CParamDisplay(CRect(0, 0, 80, 20)));
    EXPECT_FALSE(display->wantsFocus());
    EXPECT_EQ(display->getFont(), kNormalFont);
    // A null font is ignored and the display keeps the normal font.
    display->setFont(nullptr);
    EXPECT_EQ(display->getFont(), kNormalFont);
    auto font = makeOwned<CFontDesc>("Arial", 10, kBoldFace);
    display->setFont(font);
    display->setFontColor({1, 2, 3, 4});
    display->setBackColor({5, 6, 7, 8});
    display->setFrameColor({9, 10, 11, 12});
    // A negative width is clamped to 0.
    display->setFrameWidth(-3);
    EXPECT_EQ(display->getFrameWidth(), 0);
    display->setFrameWidth(2.5);
    display->setTextInset({5, 1});
    display->setHoriAlign(kRightText);
    display->setStyle(kNoFrame | kShadowText);
    display->setPrecision(0);

    // newCopy returns a CView, hence the cast; the copy must carry every setting made above.
    auto copy = owned(static_cast<CParamDisplay*>(display->newCopy()));
    EXPECT_EQ(copy->getFont(), font.get());
    EXPECT_EQ(copy->getFontColor(), CColor(1, 2, 3, 4));
    EXPECT_EQ(copy->getBackColor(), CColor(5, 6, 7, 8));
    EXPECT_EQ(copy->getFrameColor(), CColor(9, 10, 11, 12));
    EXPECT_EQ(copy->getFrameWidth(), 2.5);
    EXPECT_EQ(copy->getTextInset(), CPoint(5, 1));
    // The text rectangle is the view inset by the text inset on each side: (0+5, 0+1, 80-5, 20-1).
    EXPECT_EQ(copy->getTextRect(), CRect(5, 1, 75, 19));
    EXPECT_EQ(copy->getHoriAlign(), kRightText);
    EXPECT_EQ(copy->getStyle(), kNoFrame | kShadowText);
    EXPECT_EQ(copy->valueToString(0.5f), "0");  // precision 0 rounds to even
    copy->setPrecision(3);
    EXPECT_EQ(copy->valueToString(0.25f), "0.250");
    // The function may decline a value by returning false, and the display then falls back to its
    // precision formatting, as 0.25 shows below.
    copy->setValueToStringFunction([](float v, std::string& out, CParamDisplay*) {
        if (v < 0.5f) return false;
        out = "high";
        return true;
    });
    EXPECT_EQ(copy->valueToString(0.75f), "high");
    EXPECT_EQ(copy->valueToString(0.25f), "0.250");
}

TEST(VstguiParamDisplay, RoundRectRadiusIsVirtualForEveryCaller)
{
    auto derived = owned(new RadiusDisplay(CRect(0, 0, 40, 40)));
    CParamDisplay* base = derived;
    // Called through the base pointer, the virtual setter still reaches the override.
    base->setRoundRectRadius(12);
    EXPECT_EQ(derived->seen, 12);
    EXPECT_EQ(base->getRoundRectRadius(), 12);
    // The base's own setter, named explicitly, leaves the override out.
    derived->CParamDisplay::setRoundRectRadius(7);
    EXPECT_EQ(derived->seen, 12);
    EXPECT_EQ(derived->getRoundRectRadius(), 7);
}

TEST(VstguiParamDisplay, DrawsBackFrameAndValueText)
{
    auto display = owned(new CParamDisplay(CRect(0, 0, 80, 20)));
    display->setFontColor(kInk);
    display->setFrameWidth(2);
    display->setValue(0.5f);
    Drawn d(*display);
    // With a frame width of 2, pixels 0 and 1 from each edge are frame and pixel 2 is back.
    EXPECT_EQ(d.at(0, 0), kFrame);
    EXPECT_EQ(d.at(1, 10), kFrame);
    EXPECT_EQ(d.at(79, 19), kFrame);
    EXPECT_EQ(d.at(2, 10), kBack);
    EXPECT_EQ(d.at(77, 3), kBack);
    // "0.50", centred: ink in the middle, none near the edges.
    EXPECT_GT(d.count(25, 2, 55, 18, kInk), 15);
    EXPECT_EQ(d.count(2, 2, 20, 18, kInk), 0);
    EXPECT_EQ(d.count(60, 2, 78, 18, kInk), 0);
}

TEST(VstguiParamDisplay, StyleBitsLeaveOutFrameBackAndText)
{
    // kNoFrame leaves the back on the frame's pixels, and kNoTextStyle leaves out the value text.
    auto display = owned(new CParamDisplay(CRect(0, 0, 60, 20), nullptr, kNoFrame | kNoTextStyle));
    display->setFontColor(kInk);
    {
        Drawn d(*display);
        EXPECT_EQ(d.at(0, 0), kBack);
        EXPECT_EQ(d.count(0, 0, 60, 20, kInk), 0);
    }
    display->setStyle(kNoDrawStyle);
    {
        Drawn d(*display);
        // kNoDrawStyle leaves out back and frame but still draws the text.
        EXPECT_EQ(d.at(0, 0), kNothing);
        EXPECT_EQ(d.at(5, 10), kNothing);
        EXPECT_GT(d.count(0, 0, 60, 20, kInk), 15);
    }
    // Invisible colours draw nothing either.
    display->setStyle(0);
    display->setBackColor(kTransparentCColor);
    display->setFrameColor(kTransparentCColor);
    display->setFontColor(kTransparentCColor);
    Drawn d(*display);
    EXPECT_EQ(d.count(0, 0, 60, 20, kInk), 0);
    EXPECT_EQ(d.at(0, 0), kNothing);
}

TEST(VstguiParamDisplay, AlignmentAndInsetPlaceTheTextAndClipIt)
{
    auto display = owned(new CParamDisplay(CRect(0, 0, 100, 20), nullptr, kNoDrawStyle));
    display->setFontColor(kInk);
    display->setValue(1);
    display->setHoriAlign(kLeftText);
    display->setTextInset({10, 0});
    {
        Drawn d(*display);
        // Left aligned with a 10-point inset: no ink left of x 10, ink soon after it.
        EXPECT_EQ(d.count(0, 0, 10, 20, kInk), 0);
        EXPECT_GT(d.count(10, 0, 40, 20, kInk), 15);
        EXPECT_EQ(d.count(50, 0, 100, 20, kInk), 0);
    }
    display->setHoriAlign(kRightText);
    {
        Drawn d(*display);
        // Right aligned, the inset keeps the last 10 points clear.
        EXPECT_EQ(d.count(90, 0, 100, 20, kInk), 0);
        EXPECT_GT(d.count(60, 0, 90, 20, kInk), 15);
        EXPECT_EQ(d.count(0, 0, 50, 20, kInk), 0);
    }
    // A text wider than the view stays inside it.
    display->setValueToStringFunction([](float, std::string& out, CParamDisplay*) {
        out = "a long text that does not fit in the view at all";
        return true;
    });
    display->setViewSize(CRect(0, 0, 50, 20));
    // The context is twice the view's width so that any drawing outside the view would show. With
    // the view 50 wide and a 10-point inset, no pixel at x 40 or beyond may be touched.
    auto wide = COffscreenContext::create(nullptr, 100, 20);
    display->draw(wide);
    int outside = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 40; x < 100; ++x) outside += pixel_at(wide->getSurface(), x, y).alpha > 0;
    EXPECT_EQ(outside, 0);  // right inset of 10 included
}

TEST(VstguiParamDisplay, RoundRectAndBackgroundBitmap)
{
    auto display = owned(new CParamDisplay(CRect(0, 0, 40, 20), nullptr, kRoundRectStyle | kNoTextStyle));
    display->setRoundRectRadius(8);
    {
        // At zoom 2 the 40 x 20 view covers 80 x 40 pixels; the radius of 8 points leaves the
        // corners transparent, while the centre pixel (40, 20) is back.
        Drawn d(*display, 2);  // crisp at zoom 2 as well
        EXPECT_EQ(d.at(0, 0), kNothing);
        EXPECT_EQ(d.at(79, 39), kNothing);
        EXPECT_EQ(d.at(40, 20), kBack);
        EXPECT_EQ(d.at(40, 0), kFrame);
        EXPECT_EQ(d.at(40, 1), kFrame);  // one point is two pixels
        EXPECT_EQ(d.at(40, 2), kBack);
    }
    auto picture = makeOwned<CBitmap>(CPoint(40, 20), 1);
    {
        // A red 40 x 20 offscreen whose platform bitmap becomes the picture, replacing the empty
        // bitmap made above.
        auto paint = COffscreenContext::create(nullptr, 40, 20);
        paint->setFillColor(kRedCColor);
        paint->drawRect(CRect(0, 0, 40, 20), kDrawFilled);
        auto pixels = paint->getBitmap()->getPlatformBitmap();
        picture = makeOwned<CBitmap>(pixels);
    }
    display->setBackground(picture);
    Drawn d(*display);
    EXPECT_EQ(d.at(0, 0), kRedCColor);  // the bitmap replaces back and frame
    EXPECT_EQ(d.at(20, 10), kRedCColor);
    auto blue = makeOwned<CBitmap>(CPoint(40, 20), 1);
    {
        auto paint = COffscreenContext::create(nullptr, 40, 20);
        paint->setFillColor(kBlueCColor);
        paint->drawRect(CRect(0, 0, 40, 20), kDrawFilled);
        blue = makeOwned<CBitmap>(paint->getBitmap()->getPlatformBitmap());
    }
    auto context = COffscreenContext::create(nullptr, 40, 20);
    // drawBack given a bitmap of its own draws that bitmap instead of the display's background.
    display->drawBack(context, blue);
    EXPECT_EQ(pixel_at(context->getSurface(), 20, 10), kBlueCColor);
}

}  // namespace
