#pragma once
#include <cstdint>

#include "platform/vstgui/ccolor.h"
#include "platform/win32/windows.h"

namespace lumivex_test {

// A visible top-level window with a caption and a client area of
// width x height pixels, to open frames in.
inline HWND make_host_window(int width, int height, const char* title = "frame test")
{
    WNDCLASSA wc;
    if (!GetClassInfoA(nullptr, "vstgui_test_host", &wc)) {
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "vstgui_test_host";
        RegisterClassA(&wc);
    }
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, WS_POPUP | WS_CAPTION, FALSE, 0);
    return CreateWindowExA(0, "vstgui_test_host", title, WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

// A colour as the window layer and the X server give pixels: 0xAARRGGBB.
inline std::uint32_t argb(const VSTGUI::CColor& c)
{
    return (std::uint32_t(c.alpha) << 24) | (std::uint32_t(c.red) << 16) | (std::uint32_t(c.green) << 8) | c.blue;
}

}  // namespace lumivex_test
