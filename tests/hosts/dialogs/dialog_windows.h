#pragma once
// The editor windows the loaded plug-ins open, seen from the test host
// through the X server: found by title, read back, closed as a user would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/cview_v1.h"
#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tools/image_io/png_file.h"

namespace zt1::dialog_test {

using win32::test::process_window;

// The first viewable window of this process with that title that this
// module did not make.
inline std::optional<process_window> wait_for_window(const std::string& title,
                                                     std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        for (const auto& w : win32::test::process_windows())
            if (w.viewable && w.title == title && win32::test::x11_window(w.handle) == 0) return w;
        // Until the window is mapped and a frame drawn.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

inline bool window_gone(const process_window& window, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        bool found = false;
        for (const auto& w : win32::test::process_windows()) found = found || w.x_window == window.x_window;
        if (!found) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Waits until the window shows more than one colour: mapped windows are
// black until their first frame is drawn.
inline bool wait_until_drawn(const process_window& window,
                             std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    std::vector<std::uint32_t> pixels;
    while (std::chrono::steady_clock::now() < end) {
        if (win32::test::read_x11_window(window, pixels) && !pixels.empty())
            for (std::uint32_t p : pixels)
                if (p != pixels.front()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Keeps the window's pixels as "<name>.png" in LUMIVEX_LOOK_DIR, else in the
// build folder's looks.
inline void keep_screenshot(const process_window& window, const std::string& name)
{
    ASSERT_TRUE(wait_until_drawn(window)) << name << ": the window shows nothing";
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(win32::test::read_x11_window(window, pixels));
    tools::rgba_image picture(window.width, window.height);
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * window.width + x];
            float* out = picture.at(x, y);
            out[0] = static_cast<float>((p >> 16) & 255) / 255.0f;
            out[1] = static_cast<float>((p >> 8) & 255) / 255.0f;
            out[2] = static_cast<float>(p & 255) / 255.0f;
            out[3] = 1.0f;
        }
    const char* dir = std::getenv("LUMIVEX_LOOK_DIR");
    const std::string folder = dir && *dir ? dir : LUMIVEX_DIALOG_LOOK_DIR;
    std::filesystem::create_directories(folder);
    tools::save_png(folder + "/" + name + ".png", picture);
}

// A host application's main window: visible, unowned, with a caption.
struct host_main_window {
    HWND handle = nullptr;
    host_main_window()
    {
        WNDCLASSA wc;
        if (!GetClassInfoA(nullptr, "dialog_test_host", &wc)) {
            wc = WNDCLASSA{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "dialog_test_host";
            RegisterClassA(&wc);
        }
        handle = CreateWindowExA(0, "dialog_test_host", "test host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 800,
                                 600, nullptr, nullptr, nullptr, nullptr);
        win32::test::pump();
    }
    ~host_main_window()
    {
        if (IsWindow(handle)) DestroyWindow(handle);
    }
    unsigned long x_window() const { return win32::test::x11_window(handle); }
};

// The editor's window: at its preferred size for this screen, owned by the
// host's main window.
inline constexpr const char* editor_title = "Zentaro - Lumivex";

inline void expect_editor_over(const process_window& editor, const host_main_window& host)
{
    const view_size size =
        cview_v1::preferred_size_for_screen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(editor.width, size.width);
    EXPECT_EQ(editor.height, size.height);
    EXPECT_EQ(editor.owner_x_window, host.x_window()) << "owned by the host's main window";
}

class display_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!win32::test::has_display()) GTEST_SKIP() << "no X server";
    }
};

}  // namespace zt1::dialog_test
