#pragma once
// Keys sent through the X server to a window, as the user's keyboard would
// send them; kept apart from the tests because Xlib's macros clash with
// GoogleTest's names.
namespace lumivex_test {

// Keysyms the tests type (X11's own numbers).
namespace keysym {
inline constexpr unsigned long backspace = 0xFF08, tab = 0xFF09, enter = 0xFF0D, escape = 0xFF1B;
inline constexpr unsigned long home = 0xFF50, left = 0xFF51, right = 0xFF53, end = 0xFF57;
inline constexpr unsigned long del = 0xFFFF, exclam = 0x21, eacute = 0xE9;
}  // namespace keysym

class X11Keyboard {
public:
    // Opens a connection of its own to the display; ok() is false without one.
    explicit X11Keyboard(unsigned long window);
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    bool ok() const { return display_ != nullptr && window_ != 0; }
    // Press and release. Letters are their lower-case keysyms ('h'); Shift
    // makes capitals. A keysym the keyboard map lacks goes on a key that has
    // nothing, as a keyboard layout would put it, until this object goes.
    bool press(unsigned long keysym, bool shift = false);

private:
    void* display_ = nullptr;
    unsigned long window_ = 0;
    unsigned char spare_ = 0;
};

}  // namespace lumivex_test
