#pragma once
// The editor windows the loaded plug-ins open, seen from the test host
// through the X server: found by title, read back, closed as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sys/resource.h>
#include <string>
#include <thread>
#include <vector>

#include "effect/editor/editor_layout.h"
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
inline bool wait_until_drawn(const process_window& window, std::chrono::milliseconds timeout = std::chrono::seconds(20))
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

// Where the editor puts what the tests touch, in window pixels (interface
// scale 1), from the editor's own layout: the preview fills the left; the
// right column holds the toolbar and below it the side panel, whose content
// starts right under the toolbar however tall the window is.
struct point {
    int x = 0, y = 0;
};

struct editor_points {
    int width = 0, height = 0;
    explicit editor_points(const process_window& w) : width(w.width), height(w.height) {}

    static constexpr int column = static_cast<int>(editor_layout::column_width);
    static constexpr int toolbar = static_cast<int>(editor_layout::toolbar_height);

    int column_left() const { return width - column; }
    int content_top() const { return toolbar; }
    point preview_centre() const { return {column_left() / 2, height / 2}; }
    // The wheel: 340 points square (its picture plus one), centred across the content.
    point wheel_centre() const
    {
        return {column_left() + static_cast<int>(editor_layout::content_width) / 2,
                content_top() + static_cast<int>(editor_layout::wheel_top) + 170};
    }
    // The toolbar's lower row: reset-and-close is the third button from the right.
    point reset_and_close() const { return {column_left() + 408, 48}; }
};

inline std::uint32_t pixel_at(const process_window& window, point p)
{
    std::vector<std::uint32_t> pixels;
    if (!win32::test::read_x11_window(window, pixels)) return 0;
    return pixels[static_cast<std::size_t>(p.y) * window.width + p.x];
}

// Waits until the pixel shows something other than `before`.
inline std::uint32_t wait_for_change(const process_window& window, point p, std::uint32_t before,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    std::uint32_t now = pixel_at(window, p);
    while (now == before && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        now = pixel_at(window, p);
    }
    return now;
}

// A left-button drag through the X server, in a few steps as a hand moves.
inline void drag(const process_window& window, point from, point to)
{
    win32::test::x11_motion(window.x_window, from.x, from.y, false);
    win32::test::x11_button(window.x_window, from.x, from.y, true);
    for (int i = 1; i <= 5; ++i)
        win32::test::x11_motion(window.x_window, from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5,
                                true);
    win32::test::x11_button(window.x_window, to.x, to.y, false);
}

inline void click(const process_window& window, point p)
{
    win32::test::x11_motion(window.x_window, p.x, p.y, false);
    win32::test::x11_button(window.x_window, p.x, p.y, true);
    win32::test::x11_button(window.x_window, p.x, p.y, false);
}

// The preview's centre once the first frame is shown on the preview's
// background (the window's top-left corner).
inline std::uint32_t wait_for_preview(const process_window& editor)
{
    return wait_for_change(editor, editor_points(editor).preview_centre(), pixel_at(editor, {0, 0}));
}

// Processor time this process spends while the test sleeps: the modal
// loops wait for events when nothing is pending rather than spin.
inline double cpu_seconds_while_idle(std::chrono::milliseconds span = std::chrono::seconds(1))
{
    const auto used = [] {
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
               static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    const double before = used();
    std::this_thread::sleep_for(span);
    return used() - before;
}

// The wheel dragged from its centre to the right: strength up, one edit.
inline void edit_strength(const process_window& editor)
{
    const editor_points at(editor);
    const point centre = at.wheel_centre();
    drag(editor, centre, {centre.x + 100, centre.y});
}

// A shown 8-bit colour against the host's value in [0, 1]: the preview's
// conversion rounds, the test allows one step more.
inline void expect_shown(std::uint32_t shown, double red, double green, double blue)
{
    const auto near = [](std::uint32_t byte, double value) {
        return std::abs(static_cast<double>(byte) - value * 255.0) <= 2.0;
    };
    EXPECT_TRUE(near((shown >> 16) & 255, red) && near((shown >> 8) & 255, green) && near(shown & 255, blue))
        << std::hex << "shown 0x" << shown << std::dec << ", host " << red << " " << green << " " << blue;
}

// True once no window of the loaded plug-in (none this module made) is left.
inline bool plugin_windows_gone(std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        bool found = false;
        for (const auto& w : win32::test::process_windows()) found = found || win32::test::x11_window(w.handle) == 0;
        if (!found) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A test module's editor whose view throws from its first idle (the test
// component's throwing view): it opened in a live window, the loop said why
// it ended, the modal state ended before the view closed, and the window
// is gone when the host call returns.
inline constexpr const char* throwing_view_variable = "LUMIVEX_TEST_VIEW";
inline void expect_failed_editor_cleaned_up(const std::string& lines, const std::string& why = "test view: idle failed")
{
    EXPECT_NE(lines.find("Test view: open in its window."), std::string::npos) << lines;
    EXPECT_NE(lines.find("Editor failed: " + why), std::string::npos) << lines;
    EXPECT_NE(lines.find("Test view: closed after the modal state ended."), std::string::npos) << lines;
    EXPECT_EQ(lines.find("Test view: closed while modal."), std::string::npos) << lines;
    EXPECT_TRUE(plugin_windows_gone()) << "the editor's window was left on screen";
}

// A test module's editor whose view will not open in its window (the test
// component's refusing view): the host call goes on as without a window,
// the view is not closed, and no window is left.
inline void expect_refused_editor_gone(const std::string& lines)
{
    EXPECT_NE(lines.find("Test view: refused to open."), std::string::npos) << lines;
    EXPECT_NE(lines.find("No window created."), std::string::npos) << lines;
    EXPECT_EQ(lines.find("Test view: closed."), std::string::npos) << lines;
    EXPECT_TRUE(plugin_windows_gone()) << "the editor's window was left on screen";
}

// Sets the test component's view switch for one scope.
struct test_view_switch {
    explicit test_view_switch(const std::string& value) { ::setenv(throwing_view_variable, value.c_str(), 1); }
    ~test_view_switch() { ::unsetenv(throwing_view_variable); }
    test_view_switch(const test_view_switch&) = delete;
    test_view_switch& operator=(const test_view_switch&) = delete;
};

class display_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!win32::test::has_display()) GTEST_SKIP() << "no X server";
    }
};

}  // namespace zt1::dialog_test
