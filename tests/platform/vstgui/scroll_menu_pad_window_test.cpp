/*
 * Drives an option menu, an XY pad and a scroll view inside a frame opened in a real host window.
 * Input goes through the X server when a display exists, and otherwise through the window layer's
 * own test hooks. SetUp builds the window and frame. Each test posts clicks, moves, wheel turns or
 * key presses, then pumps events and idles the frame until a condition holds. One Listener serves
 * both controls and logs begin, change and end calls, so a test can check that one gesture makes
 * exactly one edit.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/cscroll_view.h"
#include "platform/vstgui/cxy_pad.h"
#include "platform/vstgui/generic_option_menu.h"
#include "tests/platform/vstgui/control_log.h"
#include "tests/platform/vstgui/host_window.h"
#include "tests/platform/vstgui/recording_view.h"
#include "tests/platform/vstgui/x11_keyboard.h"
#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tests/support/window_mode.h"

using namespace VSTGUI;
using lumivex_test::RecordingView;
namespace test = zt1::win32::test;

namespace {

using lumivex_test::argb;
using lumivex_test::Calls;

// X11's keysyms of the arrows.
constexpr unsigned long kUp = 0xFF52, kDown = 0xFF54;

// "changed <index>" for the menu, "changed pad" for the pad.
struct Listener : lumivex_test::ControlLog {
    Listener()
    {
        // Names a change by the menu's current index, or "pad" for any other control.
        text = [](CControl* c) {
            auto* menu = dynamic_cast<COptionMenu*>(c);
            return menu ? std::to_string(menu->getCurrentIndex(true)) : std::string("pad");
        };
    }
    // The pad's many changes in a row as one.
    Calls folded() const
    {
        Calls out;
        for (const auto& c : calls)
            if (out.empty() || c != out.back()) out.push_back(c);
        return out;
    }
};

// A 300 x 200 frame in a real window: a menu at (20, 20), a pad at (20, 100)
// and a scroll view at (160, 20) over three bands 100 high.
class VstguiMenusInAWindow : public zt1::test::window_mode {
protected:
    void SetUp() override
    {
        window_mode::SetUp();
        // A skipped mode or a failed base setup leaves nothing to build; TearDown copes with the
        // null host and frame.
        if (IsSkipped() || HasFatalFailure()) return;
        host = lumivex_test::make_host_window(300, 200, "menus");
        ASSERT_TRUE(IsWindow(host));
        frame = owned(new CFrame(CRect(0, 0, 300, 200)));
        frame->setBackgroundColor(CColor(47, 47, 47, 255));
        GenericOptionMenuTheme theme;
        // With no animation, the popup does not wait on one before it opens or closes.
        theme.menuAnimationTime = 0;
        frame->getPlatformFrame()->setupGenericOptionMenu(true, &theme);
        menu = new COptionMenu(CRect(20, 20, 140, 42), &listener, -1);
        // The entries take indices 0 to 4 in this order, so "Beta" is 3 and "Gamma" is 4.
        for (const char* title : {"Preset:", "-", "Alpha", "Beta", "Gamma"}) menu->addEntry(title);
        menu->setCurrent(0);
        frame->addView(menu);
        pad = new CXYPad(CRect(20, 100, 120, 190));
        pad->setListener(&listener);
        frame->addView(pad);
        scroll = new CScrollView(CRect(160, 20, 280, 120), CRect(0, 0, 108, 300), CScrollView::kVerticalScrollbar, 12);
        const CColor colours[] = {kRedCColor, kGreenCColor, kBlueCColor};
        for (int i = 0; i < 3; ++i) {
            // With wheelResult false, wheel turns over a band reach the scroll view instead of
            // stopping at the band.
            auto* band = new RecordingView(CRect(0, 100 * i, 108, 100 * (i + 1)), "band", nullptr, colours[i]);
            band->wheelResult = false;
            scroll->addView(band);
        }
        frame->addView(scroll);
        ASSERT_TRUE(frame->open(host));
        frame->idle();
    }
    void TearDown() override
    {
        // The keyboard was made for the host's X11 window, so it is released before the frame and
        // the window go.
        keyboard.reset();
        if (frame) frame->close();
        if (host) DestroyWindow(host);
    }
    // Pumps the window's input and lets the frame idle until done() holds.
    bool until(const std::function<bool()>& done)
    {
        return test::pump_until([&] {
            // Each round idles the frame before testing done, so timers and redraws advance
            // between checks.
            frame->idle();
            return done();
        });
    }
    // Through the X server when there is one, else as the window layer's own input.
    // A click on the menu, as a new start for what the listener hears.
    void openMenu()
    {
        listener.calls.clear();
        // (50, 30) lies inside the menu's rect (20, 20, 140, 42).
        test::mouse_click(host, test::mouse_button::left, 50, 30);
        ASSERT_TRUE(until([&] { return menu->isPopupOpen(); }));
    }
    void key(unsigned long keysym, unsigned virtualKey)
    {
        if (test::has_display()) {
            // Made on the first key press and kept for the rest of the test.
            if (!keyboard) keyboard = std::make_unique<lumivex_test::X11Keyboard>(test::x11_window(host));
            ASSERT_TRUE(keyboard->press(keysym));
            return;
        }
        test::key_event(host, virtualKey, 0, true);
        test::key_event(host, virtualKey, 0, false);
    }

    HWND host = nullptr;
    std::unique_ptr<lumivex_test::X11Keyboard> keyboard;
    Listener listener;
    SharedPointer<CFrame> frame;
    COptionMenu* menu = nullptr;
    CXYPad* pad = nullptr;
    CScrollView* scroll = nullptr;
};

TEST_P(VstguiMenusInAWindow, MenuChoiceByMouseAndByKeyboardOnceEach)
{
    ASSERT_NO_FATAL_FAILURE(openMenu());
    // The centre of Beta's entry, as the popup reports it, is used directly as the click point in
    // the window.
    const CPoint beta = menu->getOpenPopup()->getEntryRect(3).getCenter();
    if (test::has_display()) {
        // The open list reaches the screen: the current entry on the selected background.
        const CRect lit = menu->getOpenPopup()->getEntryRect(0);
        std::uint32_t pixel = 0;
        EXPECT_TRUE(until([&] {
            return test::read_x11_pixel(host, int(lit.right) - 3, int(lit.top) + 2, pixel) &&
                   pixel == argb(GenericOptionMenuTheme().selectedBackgroundColor);
        })) << std::hex
            << pixel;
    }
    test::mouse_click(host, test::mouse_button::left, int(beta.x), int(beta.y));
    // Waiting for three calls as well as for the closed popup keeps the check from running before
    // end arrives.
    ASSERT_TRUE(until([&] { return !menu->isPopupOpen() && listener.calls.size() >= 3; }));
    EXPECT_EQ(listener.calls, Calls({"begin", "changed 3", "end"}));

    ASSERT_NO_FATAL_FAILURE(openMenu());
    // From Beta (3), one step down is Gamma (4).
    key(kDown, VK_DOWN);
    key(lumivex_test::keysym::enter, VK_RETURN);
    ASSERT_TRUE(until([&] { return !menu->isPopupOpen(); }));
    EXPECT_EQ(listener.calls, Calls({"begin", "changed 4", "end"}));

    ASSERT_NO_FATAL_FAILURE(openMenu());
    // Up and then Escape cancels, so no call is made and the current entry stays Gamma.
    key(kUp, VK_UP);
    key(lumivex_test::keysym::escape, VK_ESCAPE);
    ASSERT_TRUE(until([&] { return !menu->isPopupOpen(); }));
    // One more pump, so that a late change would be heard before the check.
    test::pump();
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(menu->getCurrentIndex(true), 4);
}

TEST_P(VstguiMenusInAWindow, WheelAndScrollerDragScrollTheView)
{
    CScrollbar* bar = scroll->getVerticalScrollbar();
    // 300 - 100 = 200 points of travel, a tenth a notch.
    test::mouse_wheel(host, 200, 60, -120);
    ASSERT_TRUE(until([&] { return bar->getValue() > 0; }));
    EXPECT_FLOAT_EQ(bar->getValue(), 0.1f);
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -20));
    // The scroller: a third of the 100-point track, now 6.7 points down. Drag it to the end.
    const CRect scroller = bar->getScrollerRect();
    // The scroller's rect is in the scroll view's coordinates; adding the view's origin (160, 20)
    // gives window coordinates.
    const int x = 160 + int(scroller.getCenter().x), y = 20 + int(scroller.getCenter().y);
    test::mouse_button_event(host, test::mouse_button::left, true, x, y);
    test::mouse_move(host, x, y + 40);
    // 120 points down is past the end of the track, so the value clamps to 1 and the offset to
    // -200.
    test::mouse_move(host, x, y + 120);
    test::mouse_button_event(host, test::mouse_button::left, false, x, y + 120);
    ASSERT_TRUE(until([&] { return bar->getValue() == 1; }));
    EXPECT_EQ(scroll->getScrollOffset(), CPoint(0, -200));
    if (test::has_display()) {
        std::uint32_t pixel = 0;
        // At the end of the travel, the last band, the blue one, fills the top of the view.
        EXPECT_TRUE(until([&] { return test::read_x11_pixel(host, 170, 30, pixel) && pixel == argb(kBlueCColor); }))
            << std::hex << pixel;
    }
}

TEST_P(VstguiMenusInAWindow, PadDragIsOneEdit)
{
    // The handle (12 wide) travels over 88 x 78 points: x = (42 - 26) / 88.
    test::mouse_button_event(host, test::mouse_button::left, true, 42, 150);
    test::mouse_move(host, 80, 130);
    test::mouse_move(host, 114, 106);
    test::mouse_button_event(host, test::mouse_button::left, false, 114, 106);
    // Waits for end, since the pad sends many changes before it.
    ASSERT_TRUE(until([&] { return listener.calls.size() >= 3 && listener.calls.back() == "end"; }));
    EXPECT_EQ(listener.folded(), Calls({"begin", "changed pad", "end"}));
    float px, py;
    // The drag ends at (114, 106), which gives x = (114 - 26) / 88 = 1 and y = (106 - 106) / 78 =
    // 0. Each origin sits 6 points, half the handle, inside the pad's left (20) and top (100).
    CXYPad::calculateXY(pad->getValue(), px, py);
    EXPECT_FLOAT_EQ(px, 1);
    EXPECT_FLOAT_EQ(py, 0);
}

LUMIVEX_WINDOW_MODES(VstguiMenusInAWindow);

}  // namespace
