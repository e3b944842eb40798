#pragma once
// The layer's own connection to the X server, opened on first use when
// DISPLAY is set. Every Xlib call goes through here under one mutex, so the
// host's threads and its own X use are never disturbed. A program that never
// shows a window links no_display_connection.cpp in place of it; a test
// program links x11_test_connection.cpp, which adds the requests only tests
// make (x11_test_requests.h).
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
// Every window carries the process id and the layer's window handle, so that
// the layer copies of other modules in this process can find it.
unsigned long create_window(int x, int y, int width, int height, const std::string& title, unsigned long transient_for,
                            std::uint64_t handle);
void destroy_window(unsigned long window);
void move_resize(unsigned long window, int x, int y, int width, int height);
void set_title(unsigned long window, const std::string& title);
void show(unsigned long window, bool visible);
// Pixels are 0xAARRGGBB words; drawn opaque.
void put_pixels(unsigned long window, int x, int y, const std::uint32_t* pixels, int width, int height,
                int stride_pixels);
std::vector<event> poll();

// A top-level window of any layer copy, as the server describes it.
struct tagged_window {
    unsigned long window = 0;
    std::uint64_t handle = 0;
    long process = 0;
    int x = 0, y = 0;  // of the client area, on the screen
    int width = 0, height = 0;
    bool viewable = false;
    unsigned long transient_for = 0;
    std::string title;
};
// Every tagged top-level window on the screen, in stacking order (bottom first).
std::vector<tagged_window> tagged_windows();
bool screen_size(int& width, int& height);
// From the Xft.dpi resource; false when the server does not say.
bool resource_dpi(int& dpi);

}  // namespace zt1::win32::x11
