#pragma once
// Showing pixels on Linux: the UI kit draws into its own cairo image surface
// and hands the finished pixels to the window here.
#include <cstdint>
#include <vector>

#include "platform/win32/win_types.h"

namespace zt1::win32 {

// Copies a 32-bit ARGB buffer (cairo CAIRO_FORMAT_ARGB32: native-endian
// 0xAARRGGBB words, premultiplied alpha, rows top-down, stride in bytes) to
// the window's client area at (0, 0), clipped to the client size. With a
// display the pixels go to the X11 window (on the child's place for a child
// window); in both modes the frame is kept so tests can read it back.
// False for a window that does not exist or bad arguments.
bool present_argb32(HWND window, const std::uint32_t* pixels, int width, int height, int stride_bytes);

struct presented_frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, rows top-down, as presented
    std::uint64_t serial = 0;           // counts presents to this window; 0 = none yet

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The last frame presented to this window (serial 0 when none). Test
// programs link its definition (presented_frame_query.cpp); shipped code has
// no use for it.
presented_frame last_presented_frame(HWND window);

// True when windows are shown on an X server (DISPLAY was set at the layer's
// first use); false headless, where nobody can see or answer a window.
bool has_display();

}  // namespace zt1::win32
