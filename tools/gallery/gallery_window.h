#pragma once
// The gallery's top-level window: a real X11 window with a display, a
// headless one without.
#include "platform/vstgui/cframe.h"
#include "platform/win32/windows.h"

namespace zt1::tools {

class gallery_window {
public:
    // A client area of width x height pixels.
    gallery_window(int width, int height, const char* title);
    ~gallery_window();
    gallery_window(const gallery_window&) = delete;
    gallery_window& operator=(const gallery_window&) = delete;

    HWND handle() const { return window_; }
    // Runs the window's messages and the frame's idle until the user closes it.
    void run(VSTGUI::CFrame* frame);

private:
    HWND window_ = nullptr;
};

}  // namespace zt1::tools
