#pragma once
// Requests only tests make through the layer's X server connection: pixels
// read back, input sent as another client would, the window manager's close.
// A test program links them (x11_test_connection.cpp, or
// no_display_test_requests.cpp without a display); no shipped module does.
#include <cstdint>
#include <vector>

namespace zt1::win32::x11 {

bool read_pixel(unsigned long window, int x, int y, std::uint32_t& out);
// A rectangle of the window as 0xFFRRGGBB words, row by row; false when the
// server cannot give it (part of it off the screen, say).
bool read_pixels(unsigned long window, int x, int y, int width, int height, std::vector<std::uint32_t>& out);
// Sends WM_DELETE_WINDOW through the server, as a window manager does.
void send_close_request(unsigned long window);
// Synthetic input as a window manager or another client sends it.
void send_button(unsigned long window, int x, int y, unsigned button, bool press);
void send_motion(unsigned long window, int x, int y, unsigned state);
// The window's pixels, 0xFFRRGGBB, rows top-down; false when unreadable.
bool read_image(unsigned long window, int width, int height, std::vector<std::uint32_t>& out);

}  // namespace zt1::win32::x11
