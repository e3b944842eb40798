/*
 * Tests a CFrame off screen. A fixture builds a grey 100 x 60 frame holding a red view, a blue
 * container with a green view inside it, and a hidden view. Each test then reads back-buffer
 * pixels through pixel_at after render or idle. RecordingView's draws counter lets the tests tell
 * a full render from an idle that repaints only dirty areas. Further tests cover zoom, PNG output,
 * the thread check in idle, open and close without a window, tooltips, keyboard hooks and focus,
 * where Hook and FocusView append to one shared log whose order is compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/vstgui/cframe.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/platform/vstgui/png_fixture.h"
#include "tests/platform/vstgui/recording_view.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;
using lumivex_test::RecordingView;

namespace {

// Opaque RGBA colours; pixels are compared against them exactly.
constexpr CColor kGrey{47, 47, 47, 255};
constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kGreen{0, 255, 0, 255};
constexpr CColor kBlue{0, 0, 255, 255};

// A 100 x 60 frame, grey, with a red view, a container with a blue
// background holding a green view, and a hidden view over everything.
class VstguiFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame is held by the SharedPointer; the raw view pointers kept in the fields below
        // do not own their views.
        frame = owned(new CFrame(CRect(0, 0, 100, 60)));
        frame->setBackgroundColor(kGrey);
        red = new RecordingView(CRect(10, 10, 30, 30), "red", nullptr, kRed);
        frame->addView(red);
        // The green view's rectangle (10, 10, 20, 20) is relative to this box at (50, 10), so it
        // lands at (60, 20)-(70, 30) in the frame.
        box = new CViewContainer(CRect(50, 10, 90, 50));
        box->setBackgroundColor(kBlue);
        frame->addView(box);
        green = new RecordingView(CRect(10, 10, 20, 20), "green", nullptr, kGreen);
        box->addView(green);
        // It covers the whole frame in red, so any stray red outside the red view, or a nonzero
        // draws count, would show a hidden view being drawn.
        hidden = new RecordingView(CRect(0, 0, 100, 60), "hidden", nullptr, kRed);
        hidden->setVisible(false);
        frame->addView(hidden);
    }
    // Reads a back-buffer pixel, which is one point only at zoom 1.
    CColor at(int x, int y) { return pixel_at(frame->getBackBuffer(), x, y); }

    SharedPointer<CFrame> frame;
    RecordingView* red = nullptr;
    CViewContainer* box = nullptr;
    RecordingView* green = nullptr;
    RecordingView* hidden = nullptr;
};

TEST_F(VstguiFrame, RendersViewsInTreeOrderWithContainerCoordinates)
{
    frame->render();
    EXPECT_EQ(at(0, 0), kGrey);
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(29, 29), kRed);
    // Right and bottom edges are exclusive: the red view (10, 10, 30, 30) covers 10..29.
    EXPECT_EQ(at(30, 30), kGrey);
    EXPECT_EQ(at(50, 10), kBlue);
    EXPECT_EQ(at(60, 20), kGreen);  // box (50, 10) + child (10, 10)
    EXPECT_EQ(at(69, 29), kGreen);
    EXPECT_EQ(at(70, 30), kBlue);
    // The box's own exclusive corner, so the frame background shows.
    EXPECT_EQ(at(90, 50), kGrey);
    EXPECT_EQ(hidden->draws, 0);
}

TEST_F(VstguiFrame, ChildrenAreClippedToTheirContainer)
{
    // The view now reaches (80, 80) in box coordinates, which is (130, 90) in the frame. Only the
    // part inside the box, (50, 10)-(90, 50), may be painted.
    green->setViewSize(CRect(30, 30, 80, 80));  // reaches beyond the box
    frame->render();
    EXPECT_EQ(at(85, 45), kGreen);
    EXPECT_EQ(at(89, 49), kGreen);
    EXPECT_EQ(at(90, 50), kGrey);
    EXPECT_EQ(at(95, 55), kGrey);
}

TEST_F(VstguiFrame, IdleRedrawsOnlyWhatIsDirty)
{
    frame->render();
    ASSERT_EQ(red->draws, 1);
    ASSERT_EQ(green->draws, 1);
    // Nothing is dirty after a full render, so idle draws no view.
    frame->idle();
    EXPECT_EQ(red->draws, 1);
    EXPECT_EQ(green->draws, 1);

    // setDirty and invalid both mark one view for the next idle. Only that view redraws, and the
    // frame's dirty region is empty afterwards.
    green->setDirty();
    frame->idle();
    EXPECT_EQ(red->draws, 1);
    EXPECT_EQ(green->draws, 2);
    EXPECT_TRUE(frame->getDirtyRegion().isEmpty());

    red->invalid();
    frame->idle();
    EXPECT_EQ(red->draws, 2);
    EXPECT_EQ(green->draws, 2);
}

TEST_F(VstguiFrame, HidingMovingAndRemovingRepaintTheUncoveredArea)
{
    frame->render();
    // Hiding must repaint the area the view covered, not merely stop drawing it.
    red->setVisible(false);
    frame->idle();
    EXPECT_EQ(at(15, 15), kGrey);

    red->setVisible(true);
    // Both rectangles need repainting: the old one must turn grey and the new one red.
    red->setViewSize(CRect(0, 40, 20, 60));
    frame->idle();
    EXPECT_EQ(at(15, 15), kGrey);
    EXPECT_EQ(at(5, 45), kRed);

    // Removal uncovers the box's blue background where green was.
    box->removeView(green);
    frame->idle();
    EXPECT_EQ(at(60, 20), kBlue);
}

TEST_F(VstguiFrame, BackgroundBitmapAndAlphaValue)
{
    const auto png = lumivex_test::make_png(4, 4, [](int, int) { return kGreen; });
    auto picture = CBitmap::fromPNG(png.data(), png.size());
    // A 10 x 10 point view at (0, 40) whose background is the 4 x 4 picture. Pixels 1 and 3 are
    // inside the picture and pixel 5 is not.
    auto* plain = new CView(CRect(0, 40, 10, 50));
    plain->setBackground(picture);
    frame->addView(plain);
    // Alpha 0 makes red invisible while it stays visible in the tree, so (15, 15) shows grey.
    red->setAlphaValue(0);
    frame->render();
    EXPECT_EQ(at(1, 41), kGreen);
    EXPECT_EQ(at(3, 43), kGreen);
    EXPECT_EQ(at(5, 45), kGrey);  // the picture is 4 points wide, drawn at its size
    EXPECT_EQ(at(15, 15), kGrey);
}

TEST_F(VstguiFrame, ZoomScalesTheBackBuffer)
{
    // Zoom must be positive; zero and negative values are refused.
    ASSERT_FALSE(frame->setZoom(0));
    ASSERT_FALSE(frame->setZoom(-1));
    ASSERT_TRUE(frame->setZoom(2));
    EXPECT_EQ(frame->getZoom(), 2);
    // The buffer is the frame size times the zoom: 100 x 60 points at 2 gives 200 x 120 pixels.
    EXPECT_EQ(cairo_image_surface_get_width(frame->getBackBuffer()), 200);
    EXPECT_EQ(cairo_image_surface_get_height(frame->getBackBuffer()), 120);
    frame->idle();  // a new buffer is drawn whole
    // Red's 10..30 points become 20..60 pixels, so 59 is red and 60 grey. Green's corner at (60,
    // 20) points maps to (120, 40).
    EXPECT_EQ(at(20, 20), kRed);
    EXPECT_EQ(at(59, 59), kRed);
    EXPECT_EQ(at(60, 60), kGrey);
    EXPECT_EQ(at(120, 40), kGreen);

    ASSERT_TRUE(frame->setZoom(1.25));
    // 100 points * 1.25 = 125 pixels.
    EXPECT_EQ(cairo_image_surface_get_width(frame->getBackBuffer()), 125);
    frame->idle();
    EXPECT_EQ(at(13, 13), kRed);  // 10 * 1.25 = 12.5
}

TEST_F(VstguiFrame, RendersToAPngFile)
{
    // The process id keeps concurrent runs from sharing one file.
    const auto path = std::filesystem::temp_directory_path() / ("vstgui_frame_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(frame->renderToPNG(path.string()));
    std::ifstream in(path, std::ios::binary);
    // The whole file is read before it is removed, so the removal happens before any assertion can
    // stop the test.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    auto picture = CBitmap::fromPNG(bytes.data(), bytes.size());
    ASSERT_FALSE(picture->isEmpty());
    // The PNG has the frame's size in points, as the zoom here is 1.
    EXPECT_EQ(picture->getSize(), CPoint(100, 60));
    cairo_surface_t* s = picture->getPlatformBitmap()->getSurface();
    EXPECT_EQ(pixel_at(s, 15, 15), kRed);
    EXPECT_EQ(pixel_at(s, 65, 25), kGreen);
    EXPECT_EQ(pixel_at(s, 55, 45), kBlue);
    EXPECT_EQ(pixel_at(s, 95, 5), kGrey);

    // Writing into a folder that does not exist fails, and renderToPNG reports that as false.
    EXPECT_FALSE(frame->renderToPNG("/nonexistent-folder/frame.png"));
}

TEST_F(VstguiFrame, IdleOnAnotherThreadDoesNothing)
{
    // idle on another thread draws nothing. The later idle on the test's thread draws the
    // never-rendered frame whole.
    std::thread([&] { frame->idle(); }).join();
    EXPECT_EQ(red->draws, 0);
    frame->idle();
    EXPECT_EQ(red->draws, 1);
}

TEST_F(VstguiFrame, OpenFailsWithoutAWindowAndCloseDropsTheViews)
{
    // With a null handle, open fails and leaves no system window.
    EXPECT_FALSE(frame->open(nullptr));
    EXPECT_FALSE(frame->isOpen());
    EXPECT_EQ(frame->getSystemWindow(), nullptr);
    // This extra reference keeps red alive across close. A count of 1 afterwards shows that close
    // released the frame's reference and detached the view.
    SharedPointer<CView> keep = red;
    frame->close();
    EXPECT_EQ(frame->getNbViews(), 0u);
    EXPECT_FALSE(keep->isAttached());
    EXPECT_EQ(keep->getNbReference(), 1);
    // After close only the background is drawn.
    frame->render();
    EXPECT_EQ(at(15, 15), kGrey);
}

TEST_F(VstguiFrame, TooltipSettings)
{
    // Tooltips start disabled, and the delay given to enableTooltips is kept as given.
    EXPECT_FALSE(frame->tooltipsEnabled());
    frame->enableTooltips(true, 4000);
    EXPECT_TRUE(frame->tooltipsEnabled());
    EXPECT_EQ(frame->getTooltipDelay(), 4000u);
}

// A keyboard hook that logs each call and returns a fixed result for key-down, and always -1 for
// key-up. then runs after logging, so a test can change the frame's hook list while the frame is
// calling hooks.
struct Hook : IKeyboardHook {
    Hook(std::string n, std::vector<std::string>* l, std::int32_t r) : name(std::move(n)), log(l), result(r) {}
    std::int32_t onKeyDown(const VstKeyCode& code, CFrame*) override
    {
        log->push_back(name + " down " + char(code.character));
        if (then) then();
        return result;
    }
    std::int32_t onKeyUp(const VstKeyCode& code, CFrame*) override
    {
        log->push_back(name + " up " + char(code.character));
        return -1;
    }
    std::string name;
    std::vector<std::string>* log;
    std::int32_t result;
    std::function<void()> then;
};

// A 10 x 10 view that logs its focus changes and takes every key-down by returning 1.
struct FocusView : CView {
    FocusView(std::vector<std::string>* l) : CView(CRect(0, 0, 10, 10)), log(l) {}
    std::int32_t onKeyDown(VstKeyCode& code) override
    {
        log->push_back(std::string("view down ") + char(code.character));
        return 1;
    }
    void takeFocus() override { log->push_back("take"); }
    void looseFocus() override { log->push_back("loose"); }
    std::vector<std::string>* log;
};

TEST_F(VstguiFrame, KeysGoThroughHooksThenToTheFocusView)
{
    std::vector<std::string> log;
    // first returns -1 and second returns 1. The log shows hooks are called in registration order
    // and that -1 passes the key on to the next hook.
    Hook first("first", &log, -1), second("second", &log, 1);
    frame->registerKeyboardHook(&first);
    frame->registerKeyboardHook(&first);  // once only
    frame->registerKeyboardHook(&second);
    VstKeyCode plus{'+', 0, MODIFIER_CONTROL};
    // True because second took the key.
    EXPECT_TRUE(frame->platformOnKeyDown(plus));
    EXPECT_EQ(log, std::vector<std::string>({"first down +", "second down +"}));

    log.clear();
    frame->unregisterKeyboardHook(&second);
    auto* focus = new FocusView(&log);
    frame->addView(focus);
    frame->setFocusView(focus);
    EXPECT_EQ(frame->getFocusView(), focus);
    VstKeyCode a{'a', 0, 0};
    // first's -1 passes the key on to the focus view, which takes it. On key-up the hook's -1
    // leaves the key untaken, so platformOnKeyUp gives false.
    EXPECT_TRUE(frame->platformOnKeyDown(a));
    EXPECT_FALSE(frame->platformOnKeyUp(a));
    EXPECT_EQ(log, std::vector<std::string>({"take", "first down a", "view down a", "first up a"}));

    log.clear();
    // first unregisters second while the frame is calling first. second must then not be called.
    first.then = [&] { frame->unregisterKeyboardHook(&second); };
    frame->registerKeyboardHook(&second);
    // Clearing focus calls looseFocus, so no view takes the key and platformOnKeyDown gives false.
    frame->setFocusView(nullptr);
    EXPECT_FALSE(frame->platformOnKeyDown(a));  // second went away during the first hook
    EXPECT_EQ(log, std::vector<std::string>({"loose", "first down a"}));
}

TEST_F(VstguiFrame, FocusEndsWithAClickElsewhereOrRemoval)
{
    std::vector<std::string> log;
    auto* focus = new FocusView(&log);
    frame->addView(focus);
    CView stranger(CRect(0, 0, 5, 5));
    // A view outside the frame's tree is refused as focus.
    frame->setFocusView(&stranger);  // not in this frame
    EXPECT_EQ(frame->getFocusView(), nullptr);
    frame->setFocusView(focus);
    frame->platformOnMouseDown({5, 5}, kLButton);
    EXPECT_EQ(frame->getFocusView(), focus);
    frame->platformOnMouseUp({5, 5}, 0);
    // A click at (50, 50), outside the focus view (0, 0, 10, 10), drops the focus; the earlier
    // click at (5, 5) kept it.
    frame->platformOnMouseDown({50, 50}, kLButton);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    frame->platformOnMouseUp({50, 50}, 0);
    frame->setFocusView(focus);
    // Removal clears the focus without a looseFocus call, as the log's last entry shows.
    frame->removeView(focus);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(log, std::vector<std::string>({"take", "loose", "take"}));
}

}  // namespace
