#pragma once
#include <cairo.h>

#include <memory>

#include "platform/vstgui/crect.h"

namespace VSTGUI {

class CFrame;

// The frame's place in a native window: a child window that shows the
// frame's pixels and turns the window's input into frame events.
class FrameNativeWindow {
public:
    // Null when `parent` names no window (or this build has no windows).
    static std::unique_ptr<FrameNativeWindow> open(CFrame* frame, void* parent, int width, int height);
    // The frame of the calling thread shown in `window` or inside it, or null.
    static CFrame* frameIn(void* window);
    virtual ~FrameNativeWindow() = default;

    // Shows the pixels of `area` (pixels) of the frame's back buffer.
    virtual void present(cairo_surface_t* backBuffer, const CRect& area) = 0;
    virtual void resize(int width, int height) = 0;
    // The child window's handle; null once that window is gone.
    virtual void* handle() const = 0;
};

}  // namespace VSTGUI
