#include "platform/vstgui/frame_native_window.h"

namespace VSTGUI {

// Built without the window layer: a frame only draws for itself.
std::unique_ptr<FrameNativeWindow> FrameNativeWindow::open(CFrame*, void*, int, int) { return nullptr; }

}  // namespace VSTGUI
