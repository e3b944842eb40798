#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/ctooltip_support.h"
#include "platform/vstgui/cvstgui_timer.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/platform/vstgui/recording_view.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;
using lumivex_test::RecordingView;

namespace {

constexpr CColor kGrey{47, 47, 47, 255};

void set_tooltip(CView* view, const char* text)
{
    view->setAttribute(kCViewTooltipAttribute, static_cast<std::uint32_t>(std::strlen(text) + 1), text);
}

// A 200 x 100 frame with a view that has a tooltip and one that has none.
class VstguiTooltips : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = owned(new CFrame(CRect(0, 0, 200, 100)));
        frame->setBackgroundColor(kGrey);
        tipped = new RecordingView(CRect(10, 10, 60, 40), "tipped", nullptr, kRedCColor);
        set_tooltip(tipped, "Select theme");
        frame->addView(tipped);
        plain = new RecordingView(CRect(100, 10, 150, 40), "plain", nullptr, kBlueCColor);
        frame->addView(plain);
        frame->enableTooltips(true, kDelayMs);
    }
    void move(CCoord x, CCoord y) { frame->platformOnMouseMoved({x, y}, 0); }
    void wait(int ms)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        frame->idle();
    }
    bool shown() const { return frame->getTooltipSupport()->isVisible(); }

    static constexpr int kDelayMs = 100;
    SharedPointer<CFrame> frame;
    RecordingView* tipped = nullptr;
    RecordingView* plain = nullptr;
};

TEST_F(VstguiTooltips, ShownAfterThePointerRestsForTheDelay)
{
    EXPECT_EQ(CTooltipSupport::tooltipOf(tipped), "Select theme");
    EXPECT_EQ(CTooltipSupport::tooltipOf(plain), "");
    move(30, 20);
    frame->idle();
    EXPECT_FALSE(shown());
    wait(kDelayMs + 60);
    ASSERT_TRUE(shown());
    EXPECT_EQ(frame->getTooltipSupport()->getText(), "Select theme");
    // By the pointer, drawn over the views, with a frame and text.
    const CRect box = frame->getTooltipSupport()->getBounds();
    EXPECT_EQ(box.getTopLeft(), CPoint(34, 40));
    EXPECT_GT(box.getWidth(), 50);
    const CColor edge = pixel_at(frame->getBackBuffer(), int(box.left), int(box.top) + 5);
    EXPECT_EQ(edge, CColor(100, 100, 100, 255));
    int light = 0;
    for (int y = int(box.top) + 1; y < int(box.bottom) - 1; ++y)
        for (int x = int(box.left) + 1; x < int(box.right) - 1; ++x)
            light += pixel_at(frame->getBackBuffer(), x, y).red > 150;
    EXPECT_GT(light, 20);
    // Small moves on the same view keep it; a press hides it for good on this view.
    move(32, 21);
    EXPECT_TRUE(shown());
    frame->platformOnMouseDown({32, 21}, kLButton);
    frame->platformOnMouseUp({32, 21}, 0);
    EXPECT_FALSE(shown());
    move(33, 22);
    wait(kDelayMs + 60);
    EXPECT_FALSE(shown());
    frame->render();
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), int(box.left) + 2, int(box.bottom) - 3), kGrey);  // gone from the pixels
}

TEST_F(VstguiTooltips, MovingRestartsTheWaitAndOtherViewsHideIt)
{
    // The timers are judged at two thirds of the delay after each move, so a
    // late wake-up on a loaded machine does not count as rest.
    const auto shortOfTheDelay = std::chrono::milliseconds(kDelayMs * 2 / 3);
    const auto first = CVSTGUITimer::Clock::now();
    move(30, 20);
    std::this_thread::sleep_for(shortOfTheDelay);
    CVSTGUITimer::fireDueTimers(first + shortOfTheDelay);
    EXPECT_FALSE(shown());
    const auto second = CVSTGUITimer::Clock::now();
    move(31, 20);  // not resting yet
    std::this_thread::sleep_for(shortOfTheDelay);
    CVSTGUITimer::fireDueTimers(second + shortOfTheDelay);  // past the first move's delay
    EXPECT_FALSE(shown());
    wait(kDelayMs);
    EXPECT_TRUE(shown());
    move(120, 20);  // a view without tooltip
    EXPECT_FALSE(shown());
    wait(kDelayMs + 60);
    EXPECT_FALSE(shown());
    move(30, 20);
    wait(kDelayMs + 60);
    EXPECT_TRUE(shown());
    frame->platformOnMouseExited();
    EXPECT_FALSE(shown());
    // Dragging onto a view shows nothing.
    frame->platformOnMouseMoved({120, 20}, kLButton);
    frame->platformOnMouseMoved({30, 20}, kLButton);
    wait(kDelayMs + 60);
    EXPECT_FALSE(shown());
}

TEST_F(VstguiTooltips, NearTheEdgeTheBoxStaysInsideAndOffMeansNone)
{
    tipped->setViewSize(CRect(150, 60, 200, 100));
    move(195, 95);
    wait(kDelayMs + 60);
    ASSERT_TRUE(shown());
    const CRect box = frame->getTooltipSupport()->getBounds();
    EXPECT_LE(box.right, 200);
    EXPECT_LE(box.bottom, 95);  // above the pointer
    frame->removeView(tipped);
    EXPECT_FALSE(shown());
    frame->enableTooltips(false);
    EXPECT_EQ(frame->getTooltipSupport(), nullptr);
    move(30, 20);
    wait(kDelayMs + 60);
}

}  // namespace
