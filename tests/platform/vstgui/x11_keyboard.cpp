/*
 * Sends key presses to one X window through a separate Xlib connection, much as a physical
 * keyboard would. The constructor opens the connection and the destructor closes it. press() looks
 * up a keycode for the keysym. If no key carries it, press() borrows the highest keycode that has
 * no symbols, maps the keysym onto it and remembers it in spare_, and the destructor clears that
 * mapping again. The KeyPress and KeyRelease events are built by hand, sent with XSendEvent and
 * flushed.
 */
#include "tests/platform/vstgui/x11_keyboard.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <initializer_list>

namespace lumivex_test {

namespace {
// The header keeps the connection as void* so it need not include Xlib, and this turns it back
// into a Display.
Display* display_of(void* d) { return static_cast<Display*>(d); }
}  // namespace

X11Keyboard::X11Keyboard(unsigned long window) : window_(window)
{
    // With a zero window no connection is opened, so ok() stays false and the destructor returns
    // at once.
    if (window_ != 0) display_ = XOpenDisplay(nullptr);
}

X11Keyboard::~X11Keyboard()
{
    if (!display_) return;
    // Sets the borrowed keycode back to NoSymbol and waits for the server to apply it, so the
    // keyboard map is left as it was found.
    if (spare_) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(display_of(display_), spare_, 1, &none, 1);
        XSync(display_of(display_), False);
    }
    XCloseDisplay(display_of(display_));
}

bool X11Keyboard::press(unsigned long keysym, bool shift)
{
    if (!ok()) return false;
    Display* d = display_of(display_);
    KeyCode code = XKeysymToKeycode(d, keysym);
    if (code == 0) {
        if (spare_) return false;  // one foreign keysym per keyboard is enough for the tests
        int low = 0, high = 0, per = 0;
        XDisplayKeycodes(d, &low, &high);
        KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(low), high - low + 1, &per);
        // Keycode c's symbols sit at map[(c - low) * per] through map[(c - low) * per + per - 1].
        // For example, with low 8 and per 7, keycode 10 uses entries 14 to 20. The scan stops at
        // the first keycode, from the top, whose entries are all NoSymbol.
        for (int c = high; c >= low && !spare_; --c) {
            bool empty = true;
            for (int i = 0; i < per; ++i) empty = empty && map[(c - low) * per + i] == NoSymbol;
            if (empty) spare_ = static_cast<unsigned char>(c);
        }
        XFree(map);
        if (!spare_) return false;
        KeySym sym = keysym;
        XChangeKeyboardMapping(d, spare_, 1, &sym, 1);
        // The sync makes the new mapping reach the server before the events that use the keycode
        // are sent.
        XSync(d, False);
        code = spare_;
    }
    for (int type : {KeyPress, KeyRelease}) {
        XEvent e{};
        e.xkey.type = type;
        e.xkey.display = d;
        e.xkey.window = window_;
        e.xkey.root = DefaultRootWindow(d);
        e.xkey.time = CurrentTime;
        e.xkey.x = e.xkey.y = e.xkey.x_root = e.xkey.y_root = 1;
        e.xkey.same_screen = True;
        e.xkey.keycode = code;
        // Shift is the only modifier press() can set.
        e.xkey.state = shift ? ShiftMask : 0;
        XSendEvent(d, window_, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
    }
    XFlush(d);
    // True means the events were sent; it does not mean the window handled them.
    return true;
}

}  // namespace lumivex_test
