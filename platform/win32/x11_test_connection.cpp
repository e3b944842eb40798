// The X server's connection of a test program: the layer's own, and the
// requests only tests make through it (input sent as another client would,
// windows read back, the window manager's close). They need the connection's
// locked session, so they are compiled into its unit here; a shipped module
// links x11_connection.cpp alone and carries none of them. Linked directly by
// the program, its definitions come before the layer's archive.
#include "platform/win32/x11_connection.cpp"
#include "platform/win32/x11_test_requests.h"

namespace zt1::win32::x11 {

// XSync first, so every drawing request on this connection is processed before reading back.
bool read_pixel(unsigned long window, int x, int y, std::uint32_t& out) {
    session s;
    if (s.d() == nullptr || window == 0) return false;
    XSync(s.d(), False);
    XImage* image = XGetImage(s.d(), window, x, y, 1, 1, AllPlanes, ZPixmap);
    // A failed XGetImage gives null and false; its X error goes to on_error.
    if (image == nullptr) return false;
    // Keeps the low 24 bits and adds opaque alpha: 0x00336699 reads as 0xFF336699.
    out = 0xFF000000u | (static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu);
    XDestroyImage(image);
    return true;
}

bool read_pixels(unsigned long window, int x, int y, int width, int height, std::vector<std::uint32_t>& out) {
    session s;
    if (s.d() == nullptr || window == 0 || width <= 0 || height <= 0) return false;
    XSync(s.d(), False);
    XImage* image =
        XGetImage(s.d(), window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    // Row-major: with width 4, the pixel at column 1, row 2 lands at index 9.
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            out[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)] =
                0xFF000000u | (static_cast<std::uint32_t>(XGetPixel(image, col, row)) & 0xFFFFFFu);
        }
    }
    XDestroyImage(image);
    return true;
}

void send_close_request(unsigned long window) {
    session s;
    if (s.d() == nullptr || window == 0) return;
    XEvent e{};
    // The same message a window manager sends, so poll turns it into close_request for the owning
    // module.
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = s.c.wm_protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(s.c.wm_delete_window);
    e.xclient.data.l[1] = CurrentTime;
    // With an empty mask and no propagation, the event goes to the client that created the window.
    XSendEvent(s.d(), window, False, NoEventMask, &e);
    XFlush(s.d());
}

void send_button(unsigned long window, int x, int y, unsigned button, bool press) {
    session s;
    if (s.d() == nullptr || window == 0) return;
    XEvent e{};
    e.xbutton.type = press ? ButtonPress : ButtonRelease;
    e.xbutton.window = window;
    e.xbutton.root = DefaultRootWindow(s.d());
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.button = button;
    // The state holds the buttons down before the event: none on a press, the button's own bit on
    // a release, e.g. button 3 gives Button1Mask shifted by 2, which is Button3Mask.
    e.xbutton.state = press ? 0 : (Button1Mask << (button - 1));
    e.xbutton.same_screen = True;
    // Delivered to clients that selected this mask on the window, as create_window does.
    XSendEvent(s.d(), window, False, press ? ButtonPressMask : ButtonReleaseMask, &e);
    XFlush(s.d());
}

void send_motion(unsigned long window, int x, int y, unsigned state) {
    session s;
    if (s.d() == nullptr || window == 0) return;
    XEvent e{};
    e.xmotion.type = MotionNotify;
    e.xmotion.window = window;
    e.xmotion.root = DefaultRootWindow(s.d());
    e.xmotion.x = x;
    e.xmotion.y = y;
    // state holds the buttons held during the motion, e.g. Button1Mask for a drag.
    e.xmotion.state = state;
    e.xmotion.same_screen = True;
    XSendEvent(s.d(), window, False, PointerMotionMask, &e);
    XFlush(s.d());
}

// Reads from the client origin with the same conversion as read_pixels.
bool read_image(unsigned long window, int width, int height, std::vector<std::uint32_t>& out) {
    session s;
    if (s.d() == nullptr || window == 0 || width <= 0 || height <= 0) return false;
    XSync(s.d(), False);
    XImage* image =
        XGetImage(s.d(), window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    // Sized width times height words, row by row.
    out.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out[static_cast<std::size_t>(y) * width + x] =
                0xFF000000u | (static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    XDestroyImage(image);
    return true;
}

}  // namespace zt1::win32::x11
