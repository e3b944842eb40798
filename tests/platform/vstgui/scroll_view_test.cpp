#include <gtest/gtest.h>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cscroll_view.h"
#include "tests/platform/vstgui/geometry_print.h"
#include "tests/platform/vstgui/look_png.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/platform/vstgui/recording_view.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;
using lumivex_test::RecordingView;

namespace {

constexpr CColor kPanel{47, 47, 47, 255};
constexpr CColor kBlack{0, 0, 0, 255};
constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kGreen{0, 255, 0, 255};
constexpr CColor kBlue{0, 0, 255, 255};
constexpr std::int32_t kBoth = CScrollView::kHorizontalScrollbar | CScrollView::kVerticalScrollbar;

// A 200 x 150 frame holding a 100 x 80 scroll view at (20, 10), scrollbars
// 10 wide, whose content is three coloured bands 100 high stacked in a
// container of 100 x 300 (red, green, blue from the top).
class VstguiScrollView : public ::testing::Test {
protected:
    void make(const CRect& container, std::int32_t style)
    {
        frame = owned(new CFrame(CRect(0, 0, 200, 150)));
        frame->setBackgroundColor(kPanel);
        scroll = new CScrollView(CRect(20, 10, 120, 90), container, style, 10);
        scroll->setBackgroundColor(kBlack);
        frame->addView(scroll);
    }
    void addBands()
    {
        const CColor colours[] = {kRed, kGreen, kBlue};
        for (int i = 0; i < 3; ++i) {
            bands[i] = new RecordingView(CRect(0, 100 * i, 100, 100 * (i + 1)), "band", &log, colours[i]);
            bands[i]->wheelResult = false;
            scroll->addView(bands[i]);
        }
    }
    CColor at(int x, int y) { return pixel_at(frame->getBackBuffer(), x, y); }

    std::vector<std::string> log;
    SharedPointer<CFrame> frame;
    CScrollView* scroll = nullptr;
    RecordingView* bands[3] = {};
};

TEST_F(VstguiScrollView, ScrollbarsShowAsTheStyleAndTheContainerSay)
{
    struct Case {
        CRect container;
        std::int32_t style;
        bool vertical, horizontal;
        CRect client;
    };
    const Case cases[] = {
        // Auto-hidden: shown only when the container is longer than what is visible.
        {CRect(0, 0, 100, 80), kBoth | CScrollView::kAutoHideScrollbars, false, false, CRect(0, 0, 100, 80)},
        {CRect(0, 0, 90, 300), kBoth | CScrollView::kAutoHideScrollbars, true, false, CRect(0, 0, 90, 80)},
        {CRect(0, 0, 100, 300), kBoth | CScrollView::kAutoHideScrollbars, true, true, CRect(0, 0, 90, 70)},
        // The vertical scrollbar narrows the view so that the width no longer fits.
        {CRect(0, 0, 95, 300), kBoth | CScrollView::kAutoHideScrollbars, true, true, CRect(0, 0, 90, 70)},
        {CRect(0, 0, 300, 75), kBoth | CScrollView::kAutoHideScrollbars, true, true, CRect(0, 0, 90, 70)},
        {CRect(0, 0, 300, 60), kBoth | CScrollView::kAutoHideScrollbars, false, true, CRect(0, 0, 100, 70)},
        // Not auto-hidden: always there.
        {CRect(0, 0, 50, 50), kBoth, true, true, CRect(0, 0, 90, 70)},
        {CRect(0, 0, 50, 300), CScrollView::kVerticalScrollbar, true, false, CRect(0, 0, 90, 80)},
    };
    for (const Case& c : cases) {
        make(c.container, c.style);
        SCOPED_TRACE(testing::Message() << c.container.getWidth() << " x " << c.container.getHeight());
        ASSERT_NE(scroll->getVerticalScrollbar(), nullptr);
        EXPECT_EQ(scroll->getVerticalScrollbar()->isVisible(), c.vertical);
        if (c.style & CScrollView::kHorizontalScrollbar) {
            ASSERT_NE(scroll->getHorizontalScrollbar(), nullptr);
            EXPECT_EQ(scroll->getHorizontalScrollbar()->isVisible(), c.horizontal);
        } else {
            EXPECT_EQ(scroll->getHorizontalScrollbar(), nullptr);
        }
        EXPECT_EQ(scroll->getVisibleClientRect(), c.client);
    }
}

TEST_F(VstguiScrollView, StyleAndWidthChangesLayTheScrollbarsOutAgain)
{
    make(CRect(0, 0, 100, 300), CScrollView::kVerticalScrollbar | CScrollView::kDontDrawFrame);
    EXPECT_EQ(scroll->getStyle(), CScrollView::kVerticalScrollbar | CScrollView::kDontDrawFrame);
    EXPECT_EQ(scroll->getVerticalScrollbar()->getViewSize(), CRect(90, 0, 100, 80));
    scroll->setScrollbarWidth(12);
    EXPECT_EQ(scroll->getScrollbarWidth(), 12);
    EXPECT_EQ(scroll->getVerticalScrollbar()->getViewSize(), CRect(88, 0, 100, 80));
    scroll->setStyle(CScrollView::kHorizontalScrollbar);
    EXPECT_EQ(scroll->getVerticalScrollbar(), nullptr);
    ASSERT_NE(scroll->getHorizontalScrollbar(), nullptr);
    EXPECT_EQ(scroll->getHorizontalScrollbar()->getViewSize(), CRect(0, 68, 100, 80));
    scroll->setViewSize(CRect(20, 10, 160, 110));
    EXPECT_EQ(scroll->getHorizontalScrollbar()->getViewSize(), CRect(0, 88, 140, 100));
    EXPECT_EQ(scroll->getVisibleClientRect(), CRect(0, 0, 140, 88));
}

TEST_F(VstguiScrollView, AScrollbarValueScrollsTheContent)
{
    make(CRect(0, 0, 100, 300), CScrollView::kVerticalScrollbar | CScrollView::kDontDrawFrame);
    addBands();
    EXPECT_EQ(scroll->getNbViews(), 3u);
    EXPECT_EQ(scroll->getView(1), bands[1]);
    frame->render();
    EXPECT_EQ(at(30, 20), kRed);
    CScrollbar* bar = scroll->getVerticalScrollbar();
    bar->setValue(0.5f);  // from code: nobody hears it, nothing moves
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, 0));
    bar->valueChanged();  // the scroll view is the scrollbar's listener
    // 300 - 80 = 220 points of travel, half of it.
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -110));
    EXPECT_EQ(bands[1]->getViewSize(), CRect(0, -10, 100, 90));
    frame->idle();
    EXPECT_EQ(at(30, 15), kGreen);
    EXPECT_EQ(at(30, 85), kGreen);  // container y 185
    bar->setValue(1);
    bar->valueChanged();
    frame->idle();
    EXPECT_EQ(at(30, 15), kBlue);
    EXPECT_EQ(at(105, 50), kBlue);  // the visible part ends at the scrollbar
    EXPECT_NE(at(115, 50), kBlue);
}

TEST_F(VstguiScrollView, WheelStepsAreTheScrollbarsWheelIncrement)
{
    make(CRect(0, 0, 300, 300), kBoth | CScrollView::kDontDrawFrame);
    addBands();
    CScrollbar* bar = scroll->getVerticalScrollbar();
    bar->setWheelInc(0.02f);
    // Towards the user: further down. 300 - 70 = 230 points of travel.
    EXPECT_TRUE(frame->platformOnMouseWheel({50, 50}, kMouseWheelAxisY, -1, 0));
    EXPECT_FLOAT_EQ(bar->getValue(), 0.02f);
    EXPECT_EQ(scroll->getScrollOffset().y, std::round(-230 * 0.02));
    EXPECT_TRUE(frame->platformOnMouseWheel({50, 50}, kMouseWheelAxisY, 3, 0));
    EXPECT_EQ(bar->getValue(), 0);  // kept within 0..1
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, 0));
    // Shift turns the wheel sideways.
    EXPECT_TRUE(frame->platformOnMouseWheel({50, 50}, kMouseWheelAxisY, -2, kShift));
    EXPECT_FLOAT_EQ(scroll->getHorizontalScrollbar()->getValue(), 0.2f);
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(std::round(-210 * 0.2), 0));
    // Content that takes the wheel keeps it.
    bands[0]->wheelResult = true;
    EXPECT_TRUE(frame->platformOnMouseWheel({50, 50}, kMouseWheelAxisY, -1, 0));
    EXPECT_EQ(bar->getValue(), 0);
    EXPECT_EQ(log.back(), "band:wheel:30,40");  // where it lies in the content: (-42, 0, 58, 100)
    // Nothing to scroll: not handled, the views below may take it.
    make(CRect(0, 0, 50, 50), kBoth | CScrollView::kAutoHideScrollbars);
    EXPECT_FALSE(frame->platformOnMouseWheel({50, 50}, kMouseWheelAxisY, -1, 0));
}

TEST_F(VstguiScrollView, DraggingTheScrollerAndClickingTheTrack)
{
    make(CRect(0, 0, 100, 320), CScrollView::kVerticalScrollbar);
    addBands();
    CScrollbar* bar = scroll->getVerticalScrollbar();
    // 80 visible of 320: the scroller is a quarter of the 80-point track.
    EXPECT_EQ(bar->getScrollerRect(), CRect(90, 0, 100, 20));
    EXPECT_EQ(frame->platformOnMouseDown({115, 15}, kLButton), kMouseEventHandled);
    frame->platformOnMouseMoved({115, 45}, kLButton);  // 30 of 60 points of travel
    EXPECT_FLOAT_EQ(bar->getValue(), 0.5f);
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -120));
    frame->platformOnMouseMoved({140, 200}, kLButton);  // far beyond: the end
    EXPECT_EQ(bar->getValue(), 1);
    frame->platformOnMouseUp({140, 200}, 0);
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -240));
    EXPECT_EQ(bar->getScrollerRect(), CRect(90, 60, 100, 80));
    frame->platformOnMouseMoved({115, 15}, 0);  // released: no more dragging
    EXPECT_EQ(bar->getValue(), 1);

    // The track above the scroller: one page (80 of 240 points) back.
    EXPECT_EQ(frame->platformOnMouseDown({115, 20}, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_FLOAT_EQ(bar->getValue(), 1 - 80.f / 240);
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -160));
    // Only the left button drags.
    const float before = bar->getValue();
    frame->platformOnMouseDown({115, 50}, kRButton);
    frame->platformOnMouseMoved({115, 10}, kRButton);
    EXPECT_EQ(bar->getValue(), before);
}

TEST_F(VstguiScrollView, ASmallerContainerStaysAtTheTopLeft)
{
    make(CRect(0, 0, 60, 40), kBoth | CScrollView::kAutoHideScrollbars | CScrollView::kDontDrawFrame);
    auto* box = new RecordingView(CRect(0, 0, 60, 40), "box", nullptr, kRed);
    scroll->addView(box);
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, 0));
    EXPECT_EQ(box->getViewSize(), CRect(0, 0, 60, 40));
    scroll->setScrollOffset(CPoint(-30, -30));  // nothing to scroll: stays
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, 0));
    frame->render();
    EXPECT_EQ(at(20, 10), kRed);
    EXPECT_EQ(at(79, 49), kRed);
    EXPECT_EQ(at(80, 49), kBlack);  // the scroll view's own background beside and below
    EXPECT_EQ(at(79, 50), kBlack);
    EXPECT_EQ(at(119, 89), kBlack);
    // Taller than the view: it scrolls down, across it stays at the left.
    scroll->setContainerSize(CRect(0, 0, 60, 200));
    EXPECT_TRUE(scroll->getVerticalScrollbar()->isVisible());
    scroll->setScrollOffset(CPoint(-30, -30));
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -30));
    EXPECT_EQ(box->getViewSize(), CRect(0, -30, 60, 10));
    // Shorter again, also after a change of the view's size: back at the top.
    scroll->setContainerSize(CRect(0, 0, 60, 40), true);
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, 0));
    scroll->setViewSize(CRect(20, 10, 160, 140));
    EXPECT_EQ(box->getViewSize(), CRect(0, 0, 60, 40));
}

TEST_F(VstguiScrollView, ContainerSizeKeepsTheValuesOrTheVisibleArea)
{
    make(CRect(0, 0, 100, 280), CScrollView::kVerticalScrollbar);
    addBands();
    scroll->setScrollOffset(CPoint(0, -100));
    CScrollbar* bar = scroll->getVerticalScrollbar();
    EXPECT_FLOAT_EQ(bar->getValue(), 0.5f);  // 100 of 200
    EXPECT_EQ(bands[1]->getViewSize(), CRect(0, 0, 100, 100));
    // Keeping the visible area: the same offset, a new value.
    scroll->setContainerSize(CRect(0, 0, 100, 480), true);
    EXPECT_EQ(scroll->getContainerSize(), CRect(0, 0, 100, 480));
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -100));
    EXPECT_FLOAT_EQ(bar->getValue(), 0.25f);
    EXPECT_EQ(bar->getScrollSize(), CRect(0, 0, 100, 480));
    // Otherwise the value stays and the offset follows it.
    scroll->setContainerSize(CRect(0, 0, 100, 880));
    EXPECT_FLOAT_EQ(bar->getValue(), 0.25f);
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -200));
    EXPECT_EQ(bands[1]->getViewSize(), CRect(0, -100, 100, 0));
    // Shrinking below the offset brings it back into range.
    scroll->setContainerSize(CRect(0, 0, 100, 150), true);
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -70));
    EXPECT_EQ(bar->getValue(), 1);
}

TEST_F(VstguiScrollView, MakeRectVisibleAndViewsAddedWhileScrolled)
{
    make(CRect(0, 0, 100, 300), CScrollView::kVerticalScrollbar);
    addBands();
    scroll->makeRectVisible(CRect(0, 150, 10, 170));
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -90));  // its bottom at the bottom
    scroll->makeRectVisible(CRect(0, 100, 10, 120));
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -90));  // already visible
    scroll->makeRectVisible(CRect(0, 40, 10, 60));
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -40));  // its top at the top
    // A view added now is given in container coordinates.
    auto* late = new RecordingView(CRect(0, 50, 10, 60), "late", nullptr);
    EXPECT_TRUE(scroll->addView(late));
    EXPECT_EQ(late->getViewSize(), CRect(0, 10, 10, 20));
    scroll->resetScrollOffset();
    EXPECT_EQ(late->getViewSize(), CRect(0, 50, 10, 60));
    EXPECT_TRUE(scroll->removeView(late));
    EXPECT_EQ(scroll->getNbViews(), 3u);
    EXPECT_TRUE(scroll->removeAll());
    EXPECT_EQ(scroll->getNbViews(), 0u);
    EXPECT_NE(scroll->getVerticalScrollbar(), nullptr);  // scrollbars are not content
}

// The look the editor gives its preview: black, scroller (47, 47, 47), frame line.
void probeScrollbarColours(double zoom)
{
    auto frame = owned(new CFrame(CRect(0, 0, 200, 150)));
    frame->setBackgroundColor(kPanel);
    auto* scroll = new CScrollView(CRect(20, 10, 120, 90), CRect(0, 0, 100, 320), CScrollView::kVerticalScrollbar, 12);
    scroll->setBackgroundColor(CColor(80, 80, 80, 255));
    scroll->setFrameColor(CColor(200, 0, 0, 255));
    CScrollbar* bar = scroll->getVerticalScrollbar();
    bar->setBackgroundColor(kBlack);
    bar->setFrameColor(CColor(0, 0, 200, 255));
    bar->setScrollerColor(kPanel);
    bar->setValue(0.5f);
    bar->valueChanged();
    frame->addView(scroll);
    ASSERT_TRUE(frame->setZoom(zoom));
    frame->render();
    auto at = [&](double x, double y) {
        return pixel_at(frame->getBackBuffer(), static_cast<int>(x * zoom), static_cast<int>(y * zoom));
    };
    // Frame coordinates. The scrollbar is x 108..120; its scroller a quarter
    // of the 80-point track in the middle of it, y 40..60 (a pill inside).
    EXPECT_EQ(at(114, 50), kPanel);
    EXPECT_EQ(at(114, 30), kBlack);                    // the track above the scroller
    EXPECT_EQ(at(109.5, 50), kBlack);                  // beside the pill
    EXPECT_EQ(at(108.5, 30), CColor(0, 0, 200, 255));  // the scrollbar's own frame line
    EXPECT_EQ(at(20.5, 50), CColor(200, 0, 0, 255));   // the view's frame line
    EXPECT_EQ(at(119.5, 50), CColor(200, 0, 0, 255));
    EXPECT_EQ(at(60, 50), CColor(80, 80, 80, 255));
    lumivex_test::save_look(frame, "scroll_view_zoom" + std::to_string(static_cast<int>(zoom)));
}

// A scrollbar that stays shown while nothing scrolls: its scroller covers
// the whole track, frame line included, in the scroller colour.
TEST(VstguiScrollbarLook, WithNothingToScrollTheScrollerFillsTheTrack)
{
    struct Case {
        CRect container;
        std::int32_t style;
        double zoom;
    };
    constexpr std::int32_t kVertical = CScrollView::kVerticalScrollbar | CScrollView::kDontDrawFrame;
    const Case cases[] = {
        {CRect(0, 0, 88, 80), kVertical, 1},  // exactly as high as the view
        {CRect(0, 0, 88, 30), kVertical, 1},
        {CRect(0, 0, 88, 30), kVertical, 2},
        {CRect(0, 0, 40, 30), kBoth | CScrollView::kDontDrawFrame, 1},
        {CRect(0, 0, 40, 30), kBoth | CScrollView::kDontDrawFrame, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.container.getHeight() << " high, style " << c.style << ", zoom "
                                        << c.zoom);
        auto frame = owned(new CFrame(CRect(0, 0, 200, 150)));
        frame->setBackgroundColor(kPanel);
        auto* scroll = new CScrollView(CRect(20, 10, 120, 90), c.container, c.style, 12);
        scroll->setBackgroundColor(CColor(80, 80, 80, 255));
        for (CScrollbar* bar : {scroll->getVerticalScrollbar(), scroll->getHorizontalScrollbar()}) {
            if (!bar) continue;
            bar->setBackgroundColor(kBlack);
            bar->setFrameColor(CColor(0, 0, 200, 255));
            bar->setScrollerColor(kGreen);
        }
        frame->addView(scroll);
        ASSERT_TRUE(frame->setZoom(c.zoom));
        frame->render();
        for (CScrollbar* bar : {scroll->getVerticalScrollbar(), scroll->getHorizontalScrollbar()}) {
            if (!bar) continue;
            ASSERT_FALSE(bar->canScroll());
            CRect r = bar->getViewSize();
            r.offset(20, 10);
            std::size_t other = 0;
            for (int y = static_cast<int>(r.top * c.zoom); y < static_cast<int>(r.bottom * c.zoom); ++y)
                for (int x = static_cast<int>(r.left * c.zoom); x < static_cast<int>(r.right * c.zoom); ++x)
                    if (pixel_at(frame->getBackBuffer(), x, y) != kGreen) ++other;
            EXPECT_EQ(other, 0u) << bar->getDirection();
        }
        // Once it scrolls, the track is the track again.
        scroll->setContainerSize(CRect(0, 0, 88, 320));
        frame->render();
        EXPECT_EQ(pixel_at(frame->getBackBuffer(), static_cast<int>(114 * c.zoom), static_cast<int>(60 * c.zoom)),
                  kBlack);
    }
}

TEST(VstguiScrollbarLook, ColoursAtZoomOneAndTwo)
{
    probeScrollbarColours(1);
    probeScrollbarColours(2);
}

}  // namespace
