/*
 * Copies finished ARGB pixel buffers to a window and keeps them for reading back. present_argb32
 * checks its arguments, asks detail::find_present_target where the window's client area lies on an
 * X window, draws the clipped part there when there is one, and stores a tightly packed copy of
 * the whole frame through detail::store_frame. show_last_frames draws the stored frames of a
 * top-level window's tree onto its X window again.
 */
#include "platform/win32/window_present.h"

#include <algorithm>
#include <vector>

#include "platform/win32/window_internal.h"
#include "platform/win32/x11_connection.h"

namespace zt1::win32 {

bool present_argb32(HWND window, const std::uint32_t* pixels, int width, int height, int stride_bytes) {
    // Each row must fit in the stride, and the stride must be a whole number of 32-bit words. For
    // example, width 10 needs at least 40 bytes, and a stride of 42 is refused.
    if (pixels == nullptr || width <= 0 || height <= 0 || stride_bytes < width * 4 || stride_bytes % 4 != 0) {
        return false;
    }
    detail::present_target target;
    if (!detail::find_present_target(window, target)) return false;
    const int stride = stride_bytes / 4;
    presented_frame frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Rows are copied one at a time into a packed buffer, so the stored frame's row length
        // equals its width whatever the caller's stride was.
        std::copy_n(pixels + static_cast<std::size_t>(y) * stride, width,
                    frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    // Only the X drawing is clipped. A 300x200 frame sent to a 250x250 client area draws 250x200,
    // while the stored frame keeps all 300x200.
    const int w = std::min<int>(width, target.client.cx);
    const int h = std::min<int>(height, target.client.cy);
    if (target.x_window != 0 && w > 0 && h > 0) {
        x11::put_pixels(target.x_window, target.origin.x, target.origin.y, pixels, w, h, stride);
    }
    detail::store_frame(window, std::move(frame));
    return true;
}

namespace detail {

void show_last_frames(HWND top_level) {
    unsigned long x_window = 0;
    std::vector<frame_to_show> frames;
    if (!frames_to_show(top_level, x_window, frames)) return;
    for (const auto& f : frames) {
        // The stride passed here is the stored frame's width, because the stored copy is packed
        // with no row padding.
        x11::put_pixels(x_window, f.origin.x, f.origin.y, f.frame.pixels.data(), f.width, f.height, f.frame.width);
    }
}

}  // namespace detail

bool has_display() { return x11::connected(); }

}  // namespace zt1::win32
