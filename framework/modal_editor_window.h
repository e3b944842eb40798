#pragma once
// What the three adapters' modal editor loops share: the editor's window,
// made only where someone can see and close it, and the loop's short wait.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/view_size.h"
#include "framework/window.h"
#include "platform/win32/window_handle.h"

namespace zt1 {

// The editor window from the module's window class ("zt_icon"): size is the
// client area, parent the host's window. Null without a display (a modal
// loop would wait for ever for a window nobody can close) or when the
// window could not be made.
std::shared_ptr<window> create_modal_editor_window(view_size size, const std::string& title, HWND parent);

// Waits up to `milliseconds` for window events of the calling thread; returns
// at once when one is pending. Keeps an idle modal loop off the processor.
void wait_for_window_events(std::uint32_t milliseconds);

// How long an idle editor loop waits per round: short enough that a preview
// handed over by another thread shows without a visible delay.
inline constexpr std::uint32_t modal_loop_wait_ms = 10;

}  // namespace zt1
