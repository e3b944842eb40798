// The connection of a program that never shows a window (the theme library's
// tests, say): there is no X server to find, so it links no X library. Every
// call answers as the X server's connection does while DISPLAY is unset.
#include "platform/win32/x11_connection.h"

namespace zt1::win32::x11 {

bool connected() { return false; }

unsigned long create_window(int, int, int, int, const std::string&, unsigned long, std::uint64_t) { return 0; }
void destroy_window(unsigned long) {}
void move_resize(unsigned long, int, int, int, int) {}
void set_title(unsigned long, const std::string&) {}
void show(unsigned long, bool) {}
void put_pixels(unsigned long, int, int, const std::uint32_t*, int, int, int) {}
std::vector<event> poll() { return {}; }

std::vector<tagged_window> tagged_windows() { return {}; }
bool screen_size(int&, int&) { return false; }
bool resource_dpi(int&) { return false; }

}  // namespace zt1::win32::x11
