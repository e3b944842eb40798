#pragma once
// Test hooks: input injected as if it came from the user, the user closing a
// window, and running the calling thread's message pump.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/win_types.h"

namespace zt1::win32::test {

enum class mouse_button { left, middle, right };

// Coordinates are client coordinates of `window` (any window, child or
// top-level). The event goes through the same routing as real input: it is
// converted to the top-level window, delivered to the capture window if
// there is one, else to the top-most child under the point; modifier keys
// come from set_modifiers. Messages are posted to the owner thread's queue;
// they are dispatched by that thread's next pump.
void mouse_move(HWND window, int x, int y);
void mouse_button_event(HWND window, mouse_button button, bool down, int x, int y);
// A press and release; two clicks within the double-click time and distance
// make WM_LBUTTONDBLCLK (for a class with CS_DBLCLKS) in place of the second
// WM_LBUTTONDOWN, as on Windows.
void mouse_click(HWND window, mouse_button button, int x, int y);
// delta in WHEEL_DELTA units (120 = one notch away from the user).
void mouse_wheel(HWND window, int x, int y, int delta);
// WM_KEYDOWN (and, after TranslateMessage, WM_CHAR when character != 0) or
// WM_KEYUP, to the focus window of the window's thread, else to the window.
void key_event(HWND window, unsigned virtual_key, char32_t character, bool down);
void set_modifiers(bool shift, bool control, bool alt);

// The user closes a top-level window from its caption: with a display the
// window manager's WM_DELETE_WINDOW goes through the X server, headless a
// WM_CLOSE is posted. Either way the owner thread's pump delivers WM_CLOSE.
// Another module's window is closed through the server.
void user_close(HWND window);

// Runs the calling thread's pump (PeekMessage / TranslateMessage /
// DispatchMessage) until the queue is empty; returns the number dispatched.
int pump();
// Pumps until done() is true or the timeout passes (X events arrive
// asynchronously); returns done().
bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

// True when the layer talks to an X server (DISPLAY was set at first use).
bool has_display();
// The X11 window id of a top-level window, 0 headless or for a child.
unsigned long x11_window(HWND window);
// Reads a pixel of the window's client area back from the X server
// (0xFFRRGGBB); false headless.
bool read_x11_pixel(HWND window, int x, int y, std::uint32_t& out);
// The same for a rectangle, row by row (width x height words).
bool read_x11_pixels(HWND window, int x, int y, int width, int height, std::vector<std::uint32_t>& out);

// Number of live windows created by this module.
int live_window_count();

// Top-level windows of this process on the X server, any module's (none
// headless), bottom of the stacking order first. Coordinates are those of
// the client area on the screen.
struct process_window {
    HWND handle = nullptr;
    unsigned long x_window = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool viewable = false;
    unsigned long owner_x_window = 0;  // the window it is transient for
    std::string title;
    long process = 0;  // the process that made it
};
std::vector<process_window> process_windows();
// The same for another process, or for every process when `process` is 0.
std::vector<process_window> process_windows(long process);
// Input sent through the X server to any process window, as the server
// would deliver it to that window's module: client coordinates.
void x11_button(unsigned long x_window, int x, int y, bool down);
// The window manager's close request, as user_close sends it, to any process window.
void x11_close(unsigned long x_window);
void x11_motion(unsigned long x_window, int x, int y, bool left_down);
// The window's whole client area read back from the server (0xFFRRGGBB).
bool read_x11_window(const process_window& window, std::vector<std::uint32_t>& pixels);

}  // namespace zt1::win32::test
