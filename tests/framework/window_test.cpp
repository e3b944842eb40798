/*
 * Checks the editor window and its class in each available window mode. The tests cover the
 * per-module class that is registered only once, client size, centring on the primary monitor or
 * on the parent's monitor, closing by the user, by close or by dropping the last reference, and
 * pumping messages only from the owner thread. Every test runs once per mode; GetParam tells
 * whether a native X11 window should back the handle.
 */
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <thread>

#include "framework/module_instance.h"
#include "framework/window_class.h"
#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tests/support/window_mode.h"

namespace {

namespace hooks = zt1::win32::test;

class editor_window : public zt1::test::window_mode {
protected:
    // When the base class skips an unavailable mode, nothing else is set up. The second fake
    // monitor starts at a negative top to test centring off the origin.
    void SetUp() override
    {
        window_mode::SetUp();
        if (IsSkipped()) return;
        zt1::module_instance = zt1::win32::this_module();
        zt1::win32::set_fake_monitors({{RECT{0, 0, 1920, 1080}, RECT{}}, {RECT{1920, -200, 4480, 1240}, RECT{}}});
    }
};

TEST_P(editor_window, the_class_is_named_after_the_module_and_made_once)
{
    zt1::window_class* first = zt1::get_window_class("zt_icon");
    // The class name contains the module handle as 16 upper-case hexadecimal digits, so each
    // module gets its own class.
    EXPECT_EQ(zt1::window_class::get_class_name(),
              fmt::format("zt_window{:016X}", reinterpret_cast<std::uintptr_t>(zt1::module_instance)));
    // A later call with another icon name returns the same class, so the icon from the first call
    // is the one that stays.
    EXPECT_EQ(zt1::get_window_class("other"), first);
    WNDCLASSA info{};
    ASSERT_TRUE(GetClassInfoA(zt1::module_instance, zt1::window_class::get_class_name().c_str(), &info));
    EXPECT_NE(info.hIcon, nullptr);  // "zt_icon.ico" of the first call, found in the resources
    EXPECT_EQ(info.lpfnWndProc, &DefWindowProcA);
    EXPECT_EQ(info.style, CS_HREDRAW | CS_VREDRAW);
}

TEST_P(editor_window, the_client_area_is_the_size_asked_for_centred_on_the_primary_screen)
{
    // The size given is the client area; the outer rectangle grows by the frame.
    auto window = zt1::get_window_class("zt_icon")->create_window({1024, 528}, "Zentaro - Lumivex", nullptr);
    ASSERT_TRUE(window->is_open());
    HWND handle = window->get_native_handle();
    EXPECT_EQ(window->get_view_parent(), handle);
    EXPECT_EQ(window->get_owner_thread_id(), GetCurrentThreadId());
    RECT client, outer;
    ASSERT_TRUE(GetClientRect(handle, &client));
    EXPECT_EQ(client.right - client.left, 1024);
    EXPECT_EQ(client.bottom - client.top, 528);
    ASSERT_TRUE(GetWindowRect(handle, &outer));
    const int ow = outer.right - outer.left, oh = outer.bottom - outer.top;
    // The outer frame is centred on the 1920x1080 primary monitor.
    EXPECT_EQ(outer.left, (1920 - ow) / 2);
    EXPECT_EQ(outer.top, (1080 - oh) / 2);
    EXPECT_EQ(GetFocus(), handle);
    char title[64];
    GetWindowTextA(handle, title, sizeof(title));
    EXPECT_STREQ(title, "Zentaro - Lumivex");
    EXPECT_EQ(hooks::x11_window(handle) != 0, GetParam());
}

TEST_P(editor_window, with_a_parent_it_is_centred_on_the_parent_monitor)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "host_main";
    RegisterClassA(&wc);
    // The host window starts at x=2500, which lies on the second monitor, so the editor centres
    // there. That monitor spans from x=1920 at top -200, and is 2560x1440.
    HWND host =
        CreateWindowExA(0, "host_main", "Host", WS_POPUP, 2500, 100, 800, 600, nullptr, nullptr, nullptr, nullptr);
    auto window = zt1::get_window_class("zt_icon")->create_window({1024, 528}, "Editor", host);
    RECT outer;
    ASSERT_TRUE(GetWindowRect(window->get_native_handle(), &outer));
    const int ow = outer.right - outer.left, oh = outer.bottom - outer.top;
    EXPECT_EQ(outer.left, 1920 + (2560 - ow) / 2);
    EXPECT_EQ(outer.top, -200 + (1440 - oh) / 2);
    EXPECT_EQ(GetParent(window->get_native_handle()), host);  // owned by the host window
    window->close();
    DestroyWindow(host);
}

TEST_P(editor_window, closing_by_the_user_ends_is_open_and_a_later_close_does_nothing)
{
    auto window = zt1::get_window_class("zt_icon")->create_window({640, 480}, "Editor", nullptr);
    HWND handle = window->get_native_handle();
    window->pump_messages();
    // This mimics the user closing the window. pump_until keeps running the check until it returns
    // true, and reports whether that happened.
    hooks::user_close(handle);
    ASSERT_TRUE(hooks::pump_until([&] {
        window->pump_messages();
        return !window->is_open();
    }));
    EXPECT_FALSE(IsWindow(handle));
    // After a close by the user, close does nothing: the old handle stays stored, but is_open
    // reports false.
    window->close();
    EXPECT_EQ(window->get_native_handle(), handle);  // stale, recognised as closed
    EXPECT_FALSE(window->is_open());
}

TEST_P(editor_window, close_and_the_last_reference_destroy_the_window)
{
    auto window = zt1::get_window_class("zt_icon")->create_window({300, 200}, "Editor", nullptr);
    HWND handle = window->get_native_handle();
    // An explicit close destroys the window and clears the handle.
    window->close();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window->get_native_handle(), nullptr);
    EXPECT_FALSE(window->is_open());
    auto other = zt1::get_window_class("zt_icon")->create_window({300, 200}, "Editor", nullptr);
    handle = other->get_native_handle();
    // Dropping the last shared_ptr destroys the window as well, so no windows remain alive.
    other.reset();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(hooks::live_window_count(), 0);
}

TEST_P(editor_window, only_the_owner_thread_pumps)
{
    auto window = zt1::get_window_class("zt_icon")->create_window({300, 200}, "Editor", nullptr);
    PostMessageA(window->get_native_handle(), WM_CLOSE, 0, 0);
    bool pumped = true;
    // Called from another thread, pump_messages returns false and leaves the queued WM_CLOSE where
    // it is.
    std::thread([&] { pumped = window->pump_messages(); }).join();
    EXPECT_FALSE(pumped);
    EXPECT_TRUE(window->is_open());  // the close request is still queued
    EXPECT_TRUE(window->pump_messages());
    EXPECT_FALSE(window->is_open());
}

TEST_P(editor_window, a_window_that_could_not_be_made_has_no_handles)
{
    // A window that was never created has no handles and no owner thread, and it cannot pump
    // messages.
    zt1::window record;
    EXPECT_FALSE(record.is_open());
    EXPECT_EQ(record.get_view_parent(), nullptr);
    EXPECT_EQ(record.get_owner_thread_id(), 0xFFFFFFFFu);
    EXPECT_FALSE(record.pump_messages());
}

// This instantiates every test in the suite once for each window mode.
LUMIVEX_WINDOW_MODES(editor_window);

}  // namespace
