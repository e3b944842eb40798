/*
 * These tests run the preview rig inside a real host window for each window mode and send wheel,
 * key and mouse input through the win32 test hooks. The picture's left half is red and its right
 * half blue. The colour shown at a screen x therefore tells where the picture's middle, at x =
 * 800, has landed after each zoom or pan. Pixels come from the X server when a display exists, and
 * otherwise from the frame's own back buffer.
 */
#include <gtest/gtest.h>

#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tests/effect/controls/preview_rig.h"
#include "tests/platform/vstgui/geometry_print.h"
#include "tests/platform/vstgui/host_window.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/support/window_mode.h"

using namespace VSTGUI;
namespace test = zt1::win32::test;
using lumivex_test::Argb;

namespace {

// This is the virtual-key code for the plus key. '+' is sent with it, while other characters are
// sent with their own code.
constexpr unsigned kVkOemPlus = 0xBB;

// The preview in a real window: wheel, keys and drags arrive as the user's
// input through the window layer.
class PreviewInAWindow : public zt1::test::window_mode {
protected:
    void SetUp() override
    {
        window_mode::SetUp();
        // The window mode's setup may skip or fail the test; in that case no window is made.
        if (IsSkipped() || HasFatalFailure()) return;
        host = lumivex_test::make_host_window(1100, 760, "preview");
        ASSERT_TRUE(IsWindow(host));
        rig = std::make_unique<lumivex_test::PreviewRig>();
        ASSERT_TRUE(rig->frame->open(host));
        target = static_cast<HWND>(rig->frame->getSystemWindow());
        rig->host->transform = false;
        // Left half red, right half blue.
        rig->show(*lumivex_test::float_image(1600, 900, [](std::size_t x, std::size_t) {
            return x < 800 ? Argb{1, 1, 0, 0} : Argb{1, 0, 0, 1};
        }));
        rig->frame->idle();
    }
    void TearDown() override
    {
        rig.reset();
        if (host) DestroyWindow(host);
        // The modifiers are cleared so a failed test cannot leave them held down for the next one.
        test::set_modifiers(false, false, false);
    }

    void ctrlKey(char32_t character, bool alt = false)
    {
        // Control, and Alt when asked, is held while the key goes down and up. The modifiers are
        // released only after the pump.
        test::set_modifiers(false, true, alt);
        test::key_event(target, character == '+' ? kVkOemPlus : static_cast<unsigned>(character), character, true);
        test::key_event(target, character == '+' ? kVkOemPlus : static_cast<unsigned>(character), 0, false);
        test::pump();  // the modifiers are read as the key is dispatched
        test::set_modifiers(false, false, false);
        rig->frame->idle();
    }
    // What the user sees: the X server's pixel, or the frame's own headless.
    std::uint32_t shown(int x, int y)
    {
        rig->frame->idle();
        std::uint32_t pixel = 0;
        if (test::has_display()) {
            EXPECT_TRUE(test::pump_until([&] { return test::read_x11_pixel(target, x, y, pixel); }));
            // The X pixel carries no alpha, so it is forced opaque to compare with the ARGB
            // constants.
            return pixel | 0xFF000000u;
        }
        return lumivex_test::argb(lumivex_test::pixel_at(rig->frame->getBackBuffer(), x, y));
    }

    HWND host = nullptr;
    HWND target = nullptr;
    std::unique_ptr<lumivex_test::PreviewRig> rig;
};

TEST_P(PreviewInAWindow, WheelKeysAndDragZoomAndPan)
{
    constexpr std::uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
    EXPECT_DOUBLE_EQ(rig->scroller->getZoom(), 0.56875);
    // 120 is one wheel notch, which gives a single 1.09 step.
    test::mouse_wheel(target, 300, 200, 120);
    EXPECT_TRUE(test::pump_until([&] { return rig->scroller->getZoom() > 0.6; }));
    EXPECT_DOUBLE_EQ(rig->scroller->getZoom(), 0.56875 * 1.09);

    ctrlKey('+');
    EXPECT_DOUBLE_EQ(rig->scroller->getZoom(), 0.56875 * 1.09 * 1.1);
    ctrlKey('0', true);
    EXPECT_EQ(rig->scroller->getZoom(), 1);
    // 100 %, centred: the halves meet at x = 800 - 306.
    EXPECT_EQ(rig->content(), CRect(-306, -106, 1294, 794));
    EXPECT_EQ(shown(480, 300), red);
    EXPECT_EQ(shown(510, 300), blue);

    // Dragging left by 200 points shows more of the right half.
    test::mouse_button_event(target, test::mouse_button::left, true, 600, 350);
    test::mouse_move(target, 500, 340);
    test::mouse_move(target, 400, 330);
    test::mouse_button_event(target, test::mouse_button::left, false, 400, 330);
    // The drag moves 200 left and 20 up, so left becomes -306 - 200 = -506 and top -106 - 20 =
    // -126. The halves now meet at 294.
    EXPECT_TRUE(test::pump_until([&] { return rig->content().left == -506; })) << rig->content().left;
    EXPECT_EQ(rig->content().top, -126);
    EXPECT_EQ(shown(280, 300), red);
    EXPECT_EQ(shown(310, 300), blue);
    // The right button does not pan.
    test::mouse_button_event(target, test::mouse_button::right, true, 600, 350);
    test::mouse_move(target, 300, 350);
    test::mouse_button_event(target, test::mouse_button::right, false, 300, 350);
    test::pump();
    EXPECT_EQ(rig->content().left, -506);

    ctrlKey('0');
    EXPECT_DOUBLE_EQ(rig->scroller->getZoom(), 0.56875);
    // At the fit the content starts at x 45, so x 20 is the black background. The halves meet at
    // 45 + 800*0.56875 = 500.
    EXPECT_EQ(shown(20, 300), 0xFF000000u);
    EXPECT_EQ(shown(400, 300), red);
    EXPECT_EQ(shown(600, 300), blue);
}

LUMIVEX_WINDOW_MODES(PreviewInAWindow);

}  // namespace
