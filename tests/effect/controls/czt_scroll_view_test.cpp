/*
 * These tests cover the fit-scale helper and the preview scroller's zoom and pan. PreviewRig shows
 * pictures in a 1000 x 700 scroller, and the tests send keys, wheel and mouse events through its
 * frame. Each test then checks the zoom, the content rectangle and the scrollbars. The fixture
 * shows a 1600 x 900 picture first, so every PreviewZoom test starts fitted. Control-key steps are
 * 1.1 (1.01 with shift) and wheel steps are 1.09 (1.05 with shift), clamped to 0.1..10, and the
 * zoom stays 0 until a picture is shown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effect/controls/compute_fit_scale.h"
#include "tests/effect/controls/preview_rig.h"
#include "tests/platform/vstgui/geometry_print.h"

using namespace VSTGUI;
using lumivex_test::PreviewRig;
using lumivex_test::solid_image;

namespace {

// The smaller ratio is 1000/1600 = 0.625, since 700/900 is about 0.778. Scaled by 0.91 this gives
// 0.56875.
constexpr double kFit = 0.91 * 0.625;  // 1600 x 900 in 1000 x 700

class PreviewZoom : public ::testing::Test {
protected:
    void SetUp() override { rig.show(*solid_image(1600, 900, {1, 0.2f, 0.4f, 0.6f})); }

    // Returns the frame's result: 1 when the scroller handled the key, -1 when it did not.
    std::int32_t key(std::int32_t character, std::uint8_t modifiers)
    {
        VstKeyCode code{character, 0, modifiers};
        return rig.frame->onKeyDown(code);  // the scroller hooks the frame's keys
    }
    bool wheel(CPoint where, float distance, CButtonState buttons = 0)
    {
        return rig.frame->platformOnMouseWheel(where, kMouseWheelAxisY, distance, buttons);
    }
    // The point of the picture (at zoom 1) under a point of the scroller.
    CPoint pictureAt(CPoint where) const
    {
        const CRect c = rig.content();
        return {(where.x - c.left) / rig.scroller->getZoom(), (where.y - c.top) / rig.scroller->getZoom()};
    }

    PreviewRig rig;
};

TEST(PreviewFitScale, IsTheSmallerRatioAndZeroForEmptySizes)
{
    EXPECT_DOUBLE_EQ(zt1::computeFitScale(1600, 900, 1000, 700), 0.625);
    // For a tall picture 700/1600 = 0.4375 is the smaller ratio. The 10 x 10 case shows the
    // picture can be enlarged: min(2, 4) = 2.
    EXPECT_DOUBLE_EQ(zt1::computeFitScale(900, 1600, 1000, 700), 0.4375);
    EXPECT_DOUBLE_EQ(zt1::computeFitScale(10, 10, 20, 40), 2);
    // Any zero size, on either side, and a NaN each give 0 rather than a ratio.
    for (auto [w, h, W, H] : {std::array<double, 4>{0, 900, 1000, 700},
                              {1600, 0, 1000, 700},
                              {1600, 900, 0, 700},
                              {1600, 900, 1000, 0},
                              {0, 0, 0, 0},
                              {NAN, 1, 1, 1}})
        EXPECT_EQ(zt1::computeFitScale(w, h, W, H), 0) << w << " x " << h << " in " << W << " x " << H;
}

TEST_F(PreviewZoom, TheFirstPictureFitsCentredAndLaterOnesKeepTheZoom)
{
    EXPECT_DOUBLE_EQ(rig.scroller->getZoom(), 0.56875);
    // 910 x 511.875 points, centred on whole points.
    EXPECT_EQ(rig.content(), CRect(45, 94, 955, 605.875));
    EXPECT_FALSE(rig.scroller->getHorizontalScrollbar()->isVisible());
    EXPECT_FALSE(rig.scroller->getVerticalScrollbar()->isVisible());
    // The bitmap fills the preview at its size in points.
    ASSERT_NE(rig.preview->getBackground(), nullptr);
    EXPECT_DOUBLE_EQ(rig.preview->getBackground()->getWidth(), 910);
    EXPECT_DOUBLE_EQ(rig.preview->getBackground()->getHeight(), 511.875);

    // Once the user has zoomed, a new picture keeps that zoom instead of fitting again.
    rig.zoomTo(2);
    rig.show(*solid_image(800, 600, {1, 0, 0, 0}));
    EXPECT_EQ(rig.scroller->getZoom(), 2);
}

TEST_F(PreviewZoom, KeysZoomInStepsWithinTheLimits)
{
    struct Case {
        double from;
        std::int32_t character;
        std::uint8_t modifiers;
        std::int32_t handled;
        double to;
    };
    constexpr std::uint8_t ctrl = MODIFIER_CONTROL, shift = MODIFIER_SHIFT, alt = MODIFIER_ALTERNATE;
    // 9.5*1.1 = 10.45 is clamped to 10, and 0.105/1.1 is about 0.095, clamped to 0.1.
    // Control+Alt+0 gives 100 % and Control+0 gives the fit. Without Control a key returns -1 and
    // leaves the zoom unchanged.
    const Case cases[] = {
        {1, '+', ctrl, 1, 1.1},     {1, '+', ctrl | shift, 1, 1.01},
        {9.5, '+', ctrl, 1, 10},    {10, '+', ctrl, 1, 10},
        {1, '-', ctrl, 1, 1 / 1.1}, {1, '-', ctrl | shift, 1, 1 / 1.01},
        {0.105, '-', ctrl, 1, 0.1}, {0.1, '-', ctrl | shift, 1, 0.1},
        {3, '0', ctrl | alt, 1, 1}, {3, '0', ctrl, 1, kFit},
        {3, '+', 0, -1, 3},         {3, '-', shift, -1, 3},
        {3, '0', alt, -1, 3},       {3, 'a', ctrl, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << char(c.character) << " modifiers " << int(c.modifiers) << " at " << c.from);
        rig.zoomTo(c.from);
        EXPECT_EQ(key(c.character, c.modifiers), c.handled);
        EXPECT_DOUBLE_EQ(rig.scroller->getZoom(), c.to);
        // The content always has the zoomed size.
        EXPECT_DOUBLE_EQ(rig.content().getWidth(), 1600 * c.to);
        EXPECT_DOUBLE_EQ(rig.content().getHeight(), 900 * c.to);
    }
    VstKeyCode up{'+', 0, ctrl};
    // Key releases are not handled.
    EXPECT_EQ(rig.frame->onKeyUp(up), -1);
}

TEST_F(PreviewZoom, ZoomedInTheContentScrollsAndFitAgainCentres)
{
    // At 100 % the 1600 x 900 picture exceeds the client area of 988 x 688, which is the 1000 x
    // 700 view less the scrollbars. It is kept centred: (988 - 1600)/2 = -306 and (688 - 900)/2 =
    // -106.
    rig.zoomTo(1);
    // 1600 x 900 in 988 x 688 with both scrollbars: kept at the middle.
    EXPECT_TRUE(rig.scroller->getHorizontalScrollbar()->isVisible());
    EXPECT_TRUE(rig.scroller->getVerticalScrollbar()->isVisible());
    EXPECT_EQ(rig.scroller->getContainerSize(), CRect(0, 0, 1600, 900));
    EXPECT_EQ(rig.content(), CRect(-306, -106, 1294, 794));
    EXPECT_EQ(key('0', MODIFIER_CONTROL), 1);
    EXPECT_EQ(rig.content(), CRect(45, 94, 955, 605.875));
    EXPECT_FALSE(rig.scroller->getHorizontalScrollbar()->isVisible());
}

TEST_F(PreviewZoom, WheelStepsAndLimits)
{
    struct Case {
        double from;
        float distance;
        std::int32_t buttons;
        double to;
    };
    // Only the sign of the distance counts, as the last case shows. 9.5*1.09 is clamped to 10, and
    // 0.105/1.09 to 0.1. A distance of 0 leaves the zoom as it is.
    const Case
        cases[] =
            {
                {1, 1, 0, 1.09}, {1, -1, 0, 1 / 1.09}, {1, 1, kShift, 1.05}, {1, -1, kShift, 1 / 1.05},
                {9.5, 1, 0, 10}, {0.1, -1, 0, 0.1},    {0.105, -1, 0, 0.1},  {2, 0, 0, 2},
                {1, 3, 0, 1.09},  // one step per event, whatever the distance
            };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " buttons " << c.buttons << " at " << c.from);
        rig.zoomTo(c.from);
        EXPECT_TRUE(wheel({500, 350}, c.distance, c.buttons));
        EXPECT_DOUBLE_EQ(rig.scroller->getZoom(), c.to);
        EXPECT_DOUBLE_EQ(rig.content().getWidth(), 1600 * c.to);
    }
}

TEST_F(PreviewZoom, TheWheelZoomsAroundThePointer)
{
    rig.zoomTo(2);
    for (CPoint where : {CPoint(200, 150), CPoint(700, 500), CPoint(500, 350)}) {
        SCOPED_TRACE(testing::Message() << where.x << ", " << where.y);
        for (float distance : {1.f, 1.f, -1.f, -1.f, -1.f}) {
            const CPoint before = pictureAt(where);
            ASSERT_TRUE(wheel(where, distance));
            const CPoint after = pictureAt(where);
            // Within the whole point the kit scrolls by.
            EXPECT_NEAR(after.x, before.x, 0.5 / rig.scroller->getZoom());
            EXPECT_NEAR(after.y, before.y, 0.5 / rig.scroller->getZoom());
        }
    }
    // From the fitted picture: an axis stays centred while the picture fits
    // along it, and keeps the point under the pointer once it scrolls.
    key('0', MODIFIER_CONTROL);
    const CPoint where(300, 200);
    bool scrolledX = false, scrolledY = false;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const CPoint before = pictureAt(where);
        wheel(where, 1);
        const CRect client = rig.scroller->getVisibleClientRect();
        const CRect c = rig.content();
        if (c.getWidth() > client.getWidth()) {
            scrolledX = true;
            EXPECT_NEAR(pictureAt(where).x, before.x, 0.5 / rig.scroller->getZoom());
        } else {
            // When centred, left = (W - w)/2 and right = left + w, so left + right equals the
            // client width W.
            EXPECT_NEAR(c.left + c.right, client.getWidth(), 1);
        }
        if (c.getHeight() > client.getHeight()) {
            scrolledY = true;
            EXPECT_NEAR(pictureAt(where).y, before.y, 0.5 / rig.scroller->getZoom());
        } else {
            EXPECT_NEAR(c.top + c.bottom, client.getHeight(), 1);
        }
    }
    // Eight steps of 1.09 from 0.56875 reach about 1.133, which gives a content of about 1813 x
    // 1020. That is larger than the client on both axes, so both branches run.
    EXPECT_TRUE(scrolledX && scrolledY);
}

TEST_F(PreviewZoom, NothingZoomsBeforeTheFirstPicture)
{
    // A rig with no picture still reports wheel and keys as handled, but it keeps zoom 0 and the
    // content covering the whole 1000 x 700 view.
    PreviewRig empty;
    EXPECT_TRUE(empty.frame->platformOnMouseWheel({500, 350}, kMouseWheelAxisY, -1, 0));
    VstKeyCode minus{'-', 0, MODIFIER_CONTROL}, hundred{'0', 0, MODIFIER_CONTROL | MODIFIER_ALTERNATE},
        fit{'0', 0, MODIFIER_CONTROL};
    EXPECT_EQ(empty.frame->onKeyDown(minus), 1);
    EXPECT_EQ(empty.frame->onKeyDown(hundred), 1);
    EXPECT_EQ(empty.frame->onKeyDown(fit), 1);
    EXPECT_EQ(empty.scroller->getZoom(), 0);
    EXPECT_EQ(empty.content(), CRect(0, 0, 1000, 700));
    // So the first picture still fits.
    empty.show(*solid_image(1600, 900, {1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(empty.scroller->getZoom(), kFit);
}

TEST_F(PreviewZoom, DraggingWithTheLeftButtonAlonePans)
{
    // At zoom 2 the 3200 x 1800 content overflows the 988 x 688 client on both axes.
    rig.zoomTo(2);  // 3200 x 1800 in 988 x 688
    const CRect start = rig.content();
    const CPoint from(500, 350);
    EXPECT_EQ(rig.frame->platformOnMouseDown(from, kLButton), kMouseEventHandled);
    EXPECT_EQ(rig.frame->platformOnMouseMoved({400, 300}, kLButton), kMouseEventHandled);
    // The content follows the pointer.
    EXPECT_EQ(rig.content(), CRect(start).offset(-100, -50));
    rig.frame->platformOnMouseMoved({650, 420}, kLButton);
    EXPECT_EQ(rig.content(), CRect(start).offset(150, 70));
    rig.frame->platformOnMouseUp({650, 420}, kLButton);
    // The scrollbars show where it went.
    const float x = rig.scroller->getHorizontalScrollbar()->getValue();
    // The bar started centred at 0.5. Moving the content 150 points right lowers the offset by 150
    // over the scroll range of 3200 - 988.
    EXPECT_NEAR(x, 0.5 - 150 / (3200.0 - 988), 1e-6);

    const CRect panned = rig.content();
    // Right, middle and left-plus-right presses do not pan.
    for (std::int32_t buttons : {std::int32_t{kRButton}, std::int32_t{kMButton}, kLButton | kRButton}) {
        SCOPED_TRACE(buttons);
        rig.frame->platformOnMouseDown(from, buttons);
        rig.frame->platformOnMouseMoved({300, 200}, buttons);
        rig.frame->platformOnMouseUp({300, 200}, buttons);
        EXPECT_EQ(rig.content(), panned);
    }
    // A modifier with the left button still pans.
    rig.frame->platformOnMouseDown(from, kLButton | kShift);
    rig.frame->platformOnMouseMoved({490, 350}, kLButton | kShift);
    rig.frame->platformOnMouseUp({490, 350}, kLButton | kShift);
    EXPECT_EQ(rig.content(), CRect(panned).offset(-10, 0));
}

TEST_F(PreviewZoom, ThePanStopsAtTheEdgesAndLeavesTheScrollbarsTheirDrag)
{
    rig.zoomTo(2);
    rig.frame->platformOnMouseDown({500, 350}, kLButton);
    // A drag far past the edge is clamped at the picture's top-left corner.
    rig.frame->platformOnMouseMoved({5000, 3000}, kLButton);
    rig.frame->platformOnMouseUp({5000, 3000}, kLButton);
    EXPECT_EQ(rig.content().getTopLeft(), CPoint(0, 0));
    // A press on the vertical scrollbar's track pages it and starts no pan.
    CScrollbar* bar = rig.scroller->getVerticalScrollbar();
    const CRect scroller = bar->getScrollerRect();
    // This press is at the centre of the vertical bar's scroller rectangle. The sideways drag
    // afterwards must not pan, so only the vertical scroll changes.
    const CPoint onThumb(scroller.getCenter().x, scroller.getCenter().y);
    rig.frame->platformOnMouseDown(onThumb, kLButton);
    rig.frame->platformOnMouseMoved(CPoint(onThumb).offset(-300, 100), kLButton);
    rig.frame->platformOnMouseUp(CPoint(onThumb).offset(-300, 100), kLButton);
    EXPECT_EQ(rig.content().left, 0);  // no pan sideways
    EXPECT_LT(rig.content().top, 0);   // the thumb moved down, the content up
}

TEST_F(PreviewZoom, ResizingKeepsTheZoomAndLaysTheScrollbarsOut)
{
    // At 0.5 the picture is 800 x 450, which fits in 1000 x 700.
    rig.zoomTo(0.5);  // 800 x 450: fits, centred
    rig.scroller->setViewSize(CRect(0, 0, 600, 400));
    EXPECT_TRUE(rig.scroller->getHorizontalScrollbar()->isVisible());
    EXPECT_TRUE(rig.scroller->getVerticalScrollbar()->isVisible());
    // The 600 x 400 view less the 12-point scrollbars leaves 588 x 388.
    EXPECT_EQ(rig.scroller->getVisibleClientRect(), CRect(0, 0, 588, 388));
    EXPECT_EQ(rig.content().getSize(), CPoint(800, 450));
    rig.scroller->setViewSize(CRect(0, 0, 1000, 700));
    EXPECT_FALSE(rig.scroller->getHorizontalScrollbar()->isVisible());
    // Back at 1000 x 700 the content is centred again: (1000 - 800)/2 = 100 and (700 - 450)/2 =
    // 125.
    EXPECT_EQ(rig.content(), CRect(100, 125, 900, 575));
    EXPECT_DOUBLE_EQ(rig.scroller->getZoom(), 0.5);
}

TEST_F(PreviewZoom, TheKeyboardHookFollowsTheFrame)
{
    // A copy carries the zoom of the view it was copied from.
    auto copy = owned(static_cast<zt1::CZTScrollView*>(rig.scroller->newCopy()));
    EXPECT_DOUBLE_EQ(copy->getZoom(), kFit);
    rig.scroller->remember();
    rig.frame->removeView(rig.scroller);
    VstKeyCode plus{'+', 0, MODIFIER_CONTROL};
    // Once the scroller is removed from the frame, the frame no longer passes it keys. Adding it
    // back restores the hook, and the key zooms one 1.1 step from the fit.
    EXPECT_EQ(rig.frame->onKeyDown(plus), -1);
    rig.frame->addView(rig.scroller);
    EXPECT_EQ(rig.frame->onKeyDown(plus), 1);
    EXPECT_DOUBLE_EQ(rig.scroller->getZoom(), kFit * 1.1);
}

}  // namespace
