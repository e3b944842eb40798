/*
 * Gives the gallery a Win32 top-level window: the class is registered the first time, the window
 * is created with the requested client size, and run pumps messages and idles the frame until the
 * window no longer exists.
 */
#include "tools/gallery/gallery_window.h"

#include <chrono>
#include <thread>

namespace zt1::tools {

namespace {
constexpr const char* kClassName = "lumivex_gallery";
}  // namespace

gallery_window::gallery_window(int width, int height, const char* title)
{
    WNDCLASSA wc{};
    // Registers only if the class is not already known, so a second window reuses it.
    if (!GetClassInfoA(nullptr, kClassName, &wc)) {
        wc.lpfnWndProc = DefWindowProcA;  // closing destroys the window
        wc.lpszClassName = kClassName;
        RegisterClassA(&wc);
    }
    RECT r{0, 0, width, height};
    // Grows the rectangle by caption and border so the client area, not the outer window, is width
    // × height.
    AdjustWindowRectEx(&r, WS_POPUP | WS_CAPTION, FALSE, 0);
    window_ = CreateWindowExA(0, kClassName, title, WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, r.right - r.left,
                              r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

gallery_window::~gallery_window()
{
    // The user closing the window has already destroyed it.
    if (IsWindow(window_)) DestroyWindow(window_);
}

void gallery_window::run(VSTGUI::CFrame* frame)
{
    // One idle per tick; at 30 idles a second that is 33 ms.
    const auto tick = std::chrono::milliseconds(1000 / VSTGUI::CView::idleRate);
    while (IsWindow(window_)) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // A dispatched message may have destroyed the window, and the frame must not idle after
        // it.
        if (!IsWindow(window_)) break;
        frame->idle();
        std::this_thread::sleep_for(tick);
    }
}

}  // namespace zt1::tools
