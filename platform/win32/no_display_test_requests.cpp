// The test requests of a program without a display: each answers as the X
// server's connection does while DISPLAY is unset.
#include "platform/win32/x11_test_requests.h"

namespace zt1::win32::x11 {

bool read_pixel(unsigned long, int, int, std::uint32_t&) { return false; }
bool read_pixels(unsigned long, int, int, int, int, std::vector<std::uint32_t>&) { return false; }
void send_close_request(unsigned long) {}
void send_button(unsigned long, int, int, unsigned, bool) {}
void send_motion(unsigned long, int, int, unsigned) {}
bool read_image(unsigned long, int, int, std::vector<std::uint32_t>&) { return false; }

}  // namespace zt1::win32::x11
