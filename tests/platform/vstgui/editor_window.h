#pragma once
#include <string>

#include "platform/vstgui/cframe.h"
#include "platform/win32/windows.h"
#include "tests/platform/vstgui/host_window.h"

namespace lumivex_test {

// An editor as the adapters make it: a top-level window whose client area
// is a frame of `width` x `height` points at `zoom`, open in it. Opening the
// frame puts the kit's drawing of message boxes in place.
struct EditorWindow {
    HWND window = nullptr;
    VSTGUI::SharedPointer<VSTGUI::CFrame> frame;

    EditorWindow(int width, int height, double zoom = 1)
        : window(make_host_window(static_cast<int>(width * zoom), static_cast<int>(height * zoom), "Lumivex"))
    {
        frame = VSTGUI::owned(new VSTGUI::CFrame(VSTGUI::CRect(0, 0, width, height)));
        frame->setZoom(zoom);
        frame->setBackgroundColor(VSTGUI::CColor(47, 47, 47, 255));
        frame->open(window);
    }
    ~EditorWindow()
    {
        frame->close();
        if (IsWindow(window)) DestroyWindow(window);
    }
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    HWND frameWindow() const { return static_cast<HWND>(frame->getSystemWindow()); }
};

}  // namespace lumivex_test
