#pragma once
// The layer's own connection to the X server, opened on first use when
// DISPLAY is set. Every Xlib call goes through here under one mutex, so the
// host's threads and its own X use are never disturbed.
#include <cstdint>
#include <string>
#include <vector>

namespace zt1::win32::x11 {

struct event {
    enum kind_t { expose, button_press, button_release, motion, key_press, key_release, close_request } kind;
    unsigned long window = 0;
    int x = 0, y = 0;  // window coordinates
    unsigned button = 0;
    unsigned state = 0;  // X modifier and button mask
    unsigned long keysym = 0;
    char32_t character = 0;
};

bool connected();
unsigned long create_window(int x, int y, int width, int height, const std::string& title,
                            unsigned long transient_for);
void destroy_window(unsigned long window);
void move_resize(unsigned long window, int x, int y, int width, int height);
void set_title(unsigned long window, const std::string& title);
void show(unsigned long window, bool visible);
// Pixels are 0xAARRGGBB words; drawn opaque.
void put_pixels(unsigned long window, int x, int y, const std::uint32_t* pixels, int width, int height,
                int stride_pixels);
bool read_pixel(unsigned long window, int x, int y, std::uint32_t& out);
// A rectangle of the window as 0xFFRRGGBB words, row by row; false when the
// server cannot give it (part of it off the screen, say).
bool read_pixels(unsigned long window, int x, int y, int width, int height, std::vector<std::uint32_t>& out);
// Sends WM_DELETE_WINDOW through the server, as a window manager does.
void send_close_request(unsigned long window);
std::vector<event> poll();
bool screen_size(int& width, int& height);
// From the Xft.dpi resource; false when the server does not say.
bool resource_dpi(int& dpi);

}  // namespace zt1::win32::x11
