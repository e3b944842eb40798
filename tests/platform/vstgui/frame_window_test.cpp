/*
 * Opens a CFrame as a child of a real host window and checks what reaches the window layer and
 * what comes back as input. last_presented_frame reads the pixels the frame last handed over.
 * Where a display exists, read_x11_pixel checks the server's copy as well. Input is sent through
 * the test hooks and awaited with pump_until, and the parameterised test runs in each mode
 * LUMIVEX_WINDOW_MODES gives.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/vstgui/cframe.h"
#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tests/platform/vstgui/host_window.h"
#include "tests/platform/vstgui/recording_view.h"
#include "tests/support/window_mode.h"

using namespace VSTGUI;
using lumivex_test::RecordingView;
namespace test = zt1::win32::test;
using lumivex_test::argb;
using lumivex_test::make_host_window;

namespace {

constexpr CColor kGrey{47, 47, 47, 255};
constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kBlue{0, 0, 255, 255};

// Opens a frame with a red and a blue view in a real window, shows it and
// clicks the blue one through the window's input queue.
void open_show_and_click()
{
    HWND host = make_host_window(200, 100, "frame test");
    ASSERT_TRUE(IsWindow(host));
    std::vector<std::string> log;
    auto frame = owned(new CFrame(CRect(0, 0, 200, 100)));
    frame->setBackgroundColor(kGrey);
    frame->addView(new RecordingView(CRect(10, 10, 60, 60), "red", &log, kRed));
    frame->addView(new RecordingView(CRect(100, 20, 180, 80), "blue", &log, kBlue));
    ASSERT_TRUE(frame->open(host));
    EXPECT_FALSE(frame->open(host));  // once only
    // The frame's system window is a child it created under host.
    HWND child = static_cast<HWND>(frame->getSystemWindow());
    ASSERT_TRUE(IsWindow(child));
    EXPECT_EQ(GetParent(child), host);

    // The first idle presents the whole frame; a serial above zero shows that something was
    // presented.
    frame->idle();
    const auto shown = zt1::win32::last_presented_frame(child);
    ASSERT_GT(shown.serial, 0u);
    ASSERT_EQ(shown.width, 200);
    EXPECT_EQ(shown.at(5, 5), argb(kGrey));
    EXPECT_EQ(shown.at(30, 30), argb(kRed));
    EXPECT_EQ(shown.at(150, 50), argb(kBlue));
    if (test::has_display()) {
        // Other clients of the server may clear our pixels for a moment: pump until both show.
        std::uint32_t blue = 0, red = 0;
        EXPECT_TRUE(test::pump_until([&] {
            return test::read_x11_pixel(host, 150, 50, blue) && blue == argb(kBlue) &&
                   test::read_x11_pixel(host, 30, 30, red) && red == argb(kRed);
        })) << std::hex
            << "blue 0x" << blue << ", red 0x" << red;
    }

    // (150, 50) falls in the blue view (100, 20, 180, 80) and outside the red one.
    test::mouse_click(host, test::mouse_button::left, 150, 50);
    ASSERT_TRUE(test::pump_until([&] { return log.size() >= 3; }));
    std::vector<std::string> presses;
    // Only presses are compared, so however many other entries the views log cannot break the
    // check.
    for (const auto& e : log)
        if (e.find("down") != std::string::npos || e.find(":up:") != std::string::npos) presses.push_back(e);
    EXPECT_EQ(presses, std::vector<std::string>({"blue:down:150,50", "blue:up:150,50"}));

    // close destroys only the child window; the host stays.
    frame->close();
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(IsWindow(host));
    DestroyWindow(host);
}

class VstguiFrameWindowModes : public zt1::test::window_mode {};

TEST_P(VstguiFrameWindowModes, ShowsItsPixelsAndTakesClicks) { open_show_and_click(); }

LUMIVEX_WINDOW_MODES(VstguiFrameWindowModes);

TEST(VstguiFrameWindow, OpenFailsWhenTheHandleNamesNoWindow)
{
    auto frame = owned(new CFrame(CRect(0, 0, 50, 50)));
    EXPECT_FALSE(frame->open(nullptr));
    // A non-null value that names no window must fail just as null does.
    EXPECT_FALSE(frame->open(reinterpret_cast<void*>(std::uintptr_t{0x5EED})));
    HWND host = make_host_window(200, 100, "frame test");
    // A destroyed window's handle is refused too.
    DestroyWindow(host);
    EXPECT_FALSE(frame->open(host));
    EXPECT_FALSE(frame->isOpen());
}

TEST(VstguiFrameWindow, ZoomResizesTheChildAndKeysAndWheelArrive)
{
    HWND host = make_host_window(200, 100, "frame test");
    std::vector<std::string> log;
    auto frame = owned(new CFrame(CRect(0, 0, 100, 50)));
    auto* view = new RecordingView(CRect(0, 0, 100, 50), "view", &log);
    frame->addView(view);
    ASSERT_TRUE(frame->open(host));
    // Zoom on an open frame resizes its child: 100 x 50 points at 2 become 200 x 100 pixels.
    ASSERT_TRUE(frame->setZoom(2));
    HWND child = static_cast<HWND>(frame->getSystemWindow());
    RECT client;
    ASSERT_TRUE(GetClientRect(child, &client));
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);

    struct Keys : IKeyboardHook {
        std::vector<VstKeyCode> down;
        std::int32_t onKeyDown(const VstKeyCode& c, CFrame*) override
        {
            down.push_back(c);
            return 1;
        }
        std::int32_t onKeyUp(const VstKeyCode&, CFrame*) override { return -1; }
    } keys;
    frame->registerKeyboardHook(&keys);
    // Modifiers are read when the key is dispatched.
    test::set_modifiers(false, true, false);
    // The second modifier flag is the one that arrives as MODIFIER_CONTROL below.
    test::key_event(host, '0', U'0', true);
    ASSERT_TRUE(test::pump_until([&] { return keys.down.size() >= 1; }));
    test::set_modifiers(false, false, false);
    // A key with no character arrives with its virtual code as VKEY_LEFT and no modifier, since
    // the modifiers were cleared before dispatch.
    test::key_event(host, VK_LEFT, 0, true);
    ASSERT_TRUE(test::pump_until([&] { return keys.down.size() >= 2; }));
    EXPECT_EQ(keys.down[0].character, '0');
    EXPECT_EQ(keys.down[0].modifier, MODIFIER_CONTROL);
    EXPECT_EQ(keys.down[1].virt, VKEY_LEFT);
    EXPECT_EQ(keys.down[1].modifier, 0);

    test::mouse_wheel(host, 100, 50, 120);
    // Waits until the last entry is the wheel, as other entries may come before it.
    ASSERT_TRUE(test::pump_until([&] { return !log.empty() && log.back().find(":wheel:") != std::string::npos; }));
    EXPECT_EQ(log.back(), "view:wheel:50,25");  // pixels halved into points
    frame->unregisterKeyboardHook(&keys);
    DestroyWindow(host);  // takes the frame's child window with it
    EXPECT_FALSE(frame->isOpen());
    // close must still be callable once the window has gone with the host.
    frame->close();
}

}  // namespace
