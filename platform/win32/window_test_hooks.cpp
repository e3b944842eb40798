/*
 * Drives the window layer from tests. Synthetic mouse, key and close input given in a window's
 * client coordinates is converted to its top-level's client area and passed to
 * detail::deliver_input. The pumps dispatch queued messages, and other helpers read pixels back
 * and list tagged windows through the X server. Modifier state set here goes into the shared
 * table, where key_flags reads it when building mouse wParams.
 */
#include "platform/win32/window_test_hooks.h"

#include <unistd.h>

#include <cstdint>
#include <thread>

#include "platform/win32/window_api.h"
#include "platform/win32/window_internal.h"
#include "platform/win32/window_present.h"
#include "platform/win32/window_table.h"
#include "platform/win32/x11_connection.h"
#include "platform/win32/x11_test_requests.h"

namespace zt1::win32::test {

namespace {

// Converts a window's client point into its top-level's client area.
bool to_top_level(HWND window, int& x, int& y, HWND& top_level) {
    table::state& s = table::the_state();
    std::lock_guard lock(s.mutex);
    table::window_record* w = table::find(s, window);
    // top_level_of accepts a null window, so a single check after both lookups covers an unknown
    // window.
    table::window_record* top = table::top_level_of(s, w);
    if (w == nullptr || top == nullptr) return false;
    const POINT a = table::client_origin(s, *w);
    const POINT b = table::client_origin(s, *top);
    // The point moves by the difference of the two client origins. With a child's origin at
    // (130,80) and the top level's at (100,50), the child point (5,5) becomes (35,35).
    x += a.x - b.x;
    y += a.y - b.y;
    top_level = top->handle;
    return true;
}

unsigned long x_window_of(HWND window) {
    table::state& s = table::the_state();
    std::lock_guard lock(s.mutex);
    table::window_record* w = table::find(s, window);
    // Only top-level windows own an X window, so a child gives 0.
    return w != nullptr && !w->child ? w->x_window : 0;
}

void send(HWND window, detail::input in) {
    HWND top = nullptr;
    if (!to_top_level(window, in.x, in.y, top)) return;
    detail::deliver_input(top, in);
}

// Left maps to 0 and middle to 1; any other button, right included, maps to 2.
int index_of(mouse_button button) {
    switch (button) {
    case mouse_button::left: return 0;
    case mouse_button::middle: return 1;
    default: return 2;
    }
}

}  // namespace

void mouse_move(HWND window, int x, int y) {
    detail::input in;
    in.kind = detail::input_kind::move;
    in.x = x, in.y = y;
    send(window, in);
}

void mouse_button_event(HWND window, mouse_button button, bool down, int x, int y) {
    detail::input in;
    in.kind = down ? detail::input_kind::press : detail::input_kind::release;
    in.x = x, in.y = y;
    in.button = index_of(button);
    send(window, in);
}

void mouse_click(HWND window, mouse_button button, int x, int y) {
    // A press followed by a release at the same point, sent through the same path as two separate
    // events.
    mouse_button_event(window, button, true, x, y);
    mouse_button_event(window, button, false, x, y);
}

void mouse_wheel(HWND window, int x, int y, int delta) {
    detail::input in;
    in.kind = detail::input_kind::wheel;
    in.x = x, in.y = y;
    in.wheel_delta = delta;
    send(window, in);
}

void key_event(HWND window, unsigned virtual_key, char32_t character, bool down) {
    detail::input in;
    in.kind = down ? detail::input_kind::key_down : detail::input_kind::key_up;
    in.virtual_key = virtual_key;
    in.character = character;
    send(window, in);
}

void set_modifiers(bool shift, bool control, bool alt) {
    table::state& s = table::the_state();
    std::lock_guard lock(s.mutex);
    s.shift = shift, s.control = control, s.alt = alt;
}

void user_close(HWND window) {
    unsigned long x_window = x_window_of(window);
    // A child or foreign window has no X window in this table, so the process's tagged windows are
    // searched by handle instead.
    if (x_window == 0) {
        for (const auto& w : process_windows())
            if (w.handle == window) x_window = w.x_window;
    }
    if (x_window != 0) {
        // With an X window, the close request goes through the X server the way a user's close
        // would. Otherwise a close input is delivered directly.
        x11::send_close_request(x_window);
        return;
    }
    detail::input in;
    in.kind = detail::input_kind::close;
    send(window, in);
}

int pump() {
    int count = 0;
    MSG msg;
    // Dispatches until the queue is empty without waiting for more messages, and returns how many
    // were dispatched.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        ++count;
    }
    return count;
}

bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        pump();
        // done is checked after each pump, so even a zero timeout pumps once and checks once.
        // Between rounds the loop sleeps 2 ms.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool has_display() { return zt1::win32::has_display(); }

unsigned long x11_window(HWND window) { return x_window_of(window); }

bool read_x11_pixel(HWND window, int x, int y, std::uint32_t& out) {
    detail::present_target target;
    if (!detail::find_present_target(window, target) || target.x_window == 0) return false;
    // x and y are client coordinates, offset by the client area's place on the X window.
    return x11::read_pixel(target.x_window, target.origin.x + x, target.origin.y + y, out);
}

bool read_x11_pixels(HWND window, int x, int y, int width, int height, std::vector<std::uint32_t>& out) {
    detail::present_target target;
    if (!detail::find_present_target(window, target) || target.x_window == 0) return false;
    return x11::read_pixels(target.x_window, target.origin.x + x, target.origin.y + y, width, height, out);
}

int live_window_count() {
    table::state& s = table::the_state();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.windows.size());
}

std::vector<process_window> process_windows() { return process_windows(static_cast<long>(::getpid())); }

std::vector<process_window> process_windows(long process) {
    std::vector<process_window> result;
    if (!x11::connected()) return result;
    for (const auto& t : x11::tagged_windows()) {
        // A process id of 0 lists the tagged windows of every process.
        if (process != 0 && t.process != process) continue;
        process_window w;
        // The 64-bit tag stored on the X window is turned back into the handle the owning layer
        // issued.
        w.handle = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(t.handle));
        w.x_window = t.window;
        w.x = t.x, w.y = t.y, w.width = t.width, w.height = t.height;
        w.viewable = t.viewable;
        w.owner_x_window = t.transient_for;
        w.title = t.title;
        w.process = t.process;
        result.push_back(std::move(w));
    }
    return result;
}

void x11_close(unsigned long x_window) { x11::send_close_request(x_window); }

void x11_button(unsigned long x_window, int x, int y, bool down) { x11::send_button(x_window, x, y, 1, down); }

void x11_motion(unsigned long x_window, int x, int y, bool left_down) {
    x11::send_motion(x_window, x, y, left_down ? 0x100u : 0u);  // Button1Mask
}

bool read_x11_window(const process_window& window, std::vector<std::uint32_t>& pixels) {
    // The whole window is read, at the size recorded when the window was listed.
    return x11::read_image(window.x_window, window.width, window.height, pixels);
}

}  // namespace zt1::win32::test
