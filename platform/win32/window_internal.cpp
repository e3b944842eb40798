// What the window table offers the rest of the layer: frames, input, X events.
#include "platform/win32/window_api.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/win32/window_internal.h"
#include "platform/win32/window_table.h"
#include "platform/win32/x11_connection.h"

using namespace zt1::win32::table;

// ---- what the rest of the layer shares ------------------------------------------

namespace zt1::win32::detail {

bool top_level_rect(HWND window, RECT& out) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    // An unknown handle gives a null record here, so the lookup falls through to foreign X
    // windows.
    window_record* w = top_level_of(s, find(s, window));
    if (w == nullptr) {
        zt1::win32::x11::tagged_window foreign;
        if (!find_foreign(s, window, foreign)) return false;
        out = foreign_rect(foreign);
        return true;
    }
    out = w->rect;
    return true;
}

bool find_present_target(HWND window, present_target& out) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) return false;
    window_record* top = top_level_of(s, w);
    if (top == nullptr) return false;
    // Both origins are in screen coordinates, so their difference places the window inside the
    // top-level's client area. A client at (120,80) under a top-level client at (100,50) draws at
    // (20,30).
    const POINT a = client_origin(s, *w);
    const POINT b = client_origin(s, *top);
    // A hidden top-level yields x_window 0, yet the call still succeeds with the geometry.
    out.x_window = top->visible ? top->x_window : 0;
    out.origin = POINT{a.x - b.x, a.y - b.y};
    out.client = client_size(*w);
    return true;
}

void store_frame(HWND window, presented_frame frame) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) return;
    // Each stored frame takes the next serial from its window, so serial 0 means no frame has been
    // stored yet; collect_frames skips those.
    frame.serial = ++w->frame_serial;
    w->frame = std::move(frame);
}

namespace {

void collect_frames(state& s, const window_record& w, const POINT& top_origin, std::vector<frame_to_show>& out) {
    const SIZE client = client_size(w);
    // The shown part is the smaller of frame and client size: an 800x600 frame in a 640x480 client
    // shows 640x480.
    const int width = std::min<int>(w.frame.width, client.cx);
    const int height = std::min<int>(w.frame.height, client.cy);
    if (w.frame.serial != 0 && width > 0 && height > 0) {
        const POINT o = client_origin(s, w);
        out.push_back(frame_to_show{w.frame, POINT{o.x - top_origin.x, o.y - top_origin.y}, width, height});
    }
    // Recursing after pushing the parent gives the drawing order: the parent first, then the
    // children in list order. Hidden children are skipped along with their whole subtrees.
    for (HWND child : w.children) {
        const window_record* c = find(s, child);
        if (c != nullptr && c->visible) collect_frames(s, *c, top_origin, out);
    }
}

}  // namespace

bool frames_to_show(HWND top_level, unsigned long& x_window, std::vector<frame_to_show>& out) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    const window_record* top = find(s, top_level);
    // Only a visible, realized top-level window has anything to show.
    if (top == nullptr || top->child || !top->visible || top->x_window == 0) return false;
    x_window = top->x_window;
    collect_frames(s, *top, client_origin(s, *top), out);
    return true;
}

void deliver_input(HWND top_level, const input& in) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* top = find(s, top_level);
    if (top == nullptr) return;
    // Input is queued for the thread that owns the top-level window.
    thread_queue& q = s.queues[top->thread];
    const POINT top_origin = client_origin(s, *top);
    MSG msg;
    msg.time = tick();
    // in.x and in.y are relative to the top-level's client area; msg.pt turns them into screen
    // coordinates.
    msg.pt = POINT{top_origin.x + in.x, top_origin.y + in.y};

    // The user cannot reach a disabled window (the owner of a modal dialog);
    // the key and button state still follows the input.
    if (in.kind == input_kind::close) {
        if (disabled(s, top)) return;
        msg.hwnd = top_level;
        msg.message = WM_CLOSE;
        notify_push(s, q, msg);
        return;
    }
    if (in.kind == input_kind::key_down || in.kind == input_kind::key_up) {
        const bool down = in.kind == input_kind::key_down;
        // These modifier flags follow key events; process_x_events also overwrites them from the
        // state carried by each X event.
        if (in.virtual_key == VK_SHIFT) s.shift = down;
        if (in.virtual_key == VK_CONTROL) s.control = down;
        if (in.virtual_key == VK_MENU) s.alt = down;
        if (down) {
            s.keys_down.insert(in.virtual_key);
        } else {
            s.keys_down.erase(in.virtual_key);
        }
        // A key goes to the focused window when it lies inside this top-level, otherwise to the
        // top-level itself.
        msg.hwnd = (q.focus != nullptr && is_descendant(s, top_level, q.focus)) ? q.focus : top_level;
        if (disabled(s, find(s, msg.hwnd))) return;
        msg.message = down ? WM_KEYDOWN : WM_KEYUP;
        msg.wParam = in.virtual_key;
        // A key down carries a repeat count of 1. A key up also sets the previous-state bit 30 and
        // the transition bit 31 of the usual Win32 key lParam layout.
        msg.lParam = down ? 1 : static_cast<LPARAM>(0xC0000001u);
        // The typed character rides in lPrivate on key down only, for TranslateMessage to turn
        // into WM_CHAR.
        msg.lPrivate = down ? static_cast<DWORD>(in.character) : 0;
        notify_push(s, q, msg);
        return;
    }

    // Mouse: the capture window takes everything, else the window under the point.
    window_record* target = nullptr;
    int x = in.x, y = in.y;
    // A capture window that still exists gets the point in its own client coordinates, even when
    // the point lies outside it.
    if (q.capture != nullptr && find(s, q.capture) != nullptr) {
        target = find(s, q.capture);
        const POINT o = client_origin(s, *target);
        x = msg.pt.x - o.x;
        y = msg.pt.y - o.y;
    } else {
        // hit_test picks the window under the point and writes the point's client coordinates for
        // that window into x and y.
        target = hit_test(s, top, in.x, in.y, x, y);
    }
    static constexpr WPARAM button_flags[3] = {MK_LBUTTON, MK_MBUTTON, MK_RBUTTON};
    static constexpr UINT downs[3] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
    static constexpr UINT ups[3] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
    static constexpr UINT doubles[3] = {WM_LBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_RBUTTONDBLCLK};
    // Out-of-range button numbers are clamped, so 5 is treated as the right button.
    const int b = std::clamp(in.button, 0, 2);
    const bool drop = disabled(s, target);
    msg.hwnd = target->handle;
    switch (in.kind) {
    case input_kind::move: msg.message = WM_MOUSEMOVE; break;
    case input_kind::press: {
        // The button mask is updated even when the message is dropped, so GetKeyState still
        // matches the mouse.
        s.buttons |= button_flags[b];
        msg.message = downs[b];
        if (drop) break;  // a press that is dropped starts no double click
        const auto now = clock_type::now();
        click& last = q.last_click;
        // A double click needs the same window and button, a second press within
        // GetDoubleClickTime, and at most 2 pixels of movement on each axis.
        const bool twice = last.window == target->handle && last.button == b &&
                           now - last.when <= std::chrono::milliseconds(GetDoubleClickTime()) &&
                           std::abs(last.x - x) <= 2 && std::abs(last.y - y) <= 2;
        // Only a class with CS_DBLCLKS gets the double-click message. Clearing last then makes a
        // third press start a new pair.
        if (twice && target->window_class != nullptr && (target->window_class->style & CS_DBLCLKS)) {
            msg.message = doubles[b];
            last = click{};
        } else {
            last = click{target->handle, b, x, y, now};
        }
        break;
    }
    case input_kind::release:
        s.buttons &= ~button_flags[b];
        msg.message = ups[b];
        break;
    case input_kind::wheel:
        msg.message = WM_MOUSEWHEEL;
        // The wheel message puts the key flags in the low word and the delta in the high word. Its
        // lParam holds the screen point, not client coordinates.
        msg.wParam = MAKEWPARAM(static_cast<int>(key_flags(s)), in.wheel_delta);
        msg.lParam = MAKELPARAM(msg.pt.x, msg.pt.y);
        if (!drop) notify_push(s, q, msg);
        return;
    default: return;
    }
    msg.wParam = key_flags(s);
    msg.lParam = MAKELPARAM(x, y);
    if (!drop) notify_push(s, q, msg);
}

namespace {

// The keysym is mapped in stages: letters to upper case, digits as they are, a fixed table, then
// the function-key range. Failing those, an ASCII character stands for itself, and anything else
// gives 0.
unsigned virtual_key_of(unsigned long keysym, char32_t character) {
    if (keysym >= 'a' && keysym <= 'z') return static_cast<unsigned>(keysym - 'a' + 'A');
    if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9')) return static_cast<unsigned>(keysym);
    switch (keysym) {
    case 0xFF08: return VK_BACK;
    case 0xFF09: return VK_TAB;
    case 0xFF0D: return VK_RETURN;
    case 0xFF1B: return VK_ESCAPE;
    case 0x0020: return VK_SPACE;
    case 0xFF55: return VK_PRIOR;
    case 0xFF56: return VK_NEXT;
    case 0xFF57: return VK_END;
    case 0xFF50: return VK_HOME;
    case 0xFF51: return VK_LEFT;
    case 0xFF52: return VK_UP;
    case 0xFF53: return VK_RIGHT;
    case 0xFF54: return VK_DOWN;
    case 0xFF63: return VK_INSERT;
    case 0xFFFF: return VK_DELETE;
    case 0xFFE1:
    case 0xFFE2: return VK_SHIFT;
    case 0xFFE3:
    case 0xFFE4: return VK_CONTROL;
    case 0xFFE9:
    case 0xFFEA: return VK_MENU;
    default: break;
    }
    // Function keys follow in order: 0xFFBE gives VK_F1, and 0xFFC0 gives VK_F1 + 2.
    if (keysym >= 0xFFBE && keysym <= 0xFFC9) return static_cast<unsigned>(VK_F1 + (keysym - 0xFFBE));
    return character != 0 && character < 0x80 ? static_cast<unsigned>(character) : 0;
}

}  // namespace

void process_x_events() {
    if (!zt1::win32::x11::connected()) return;
    // Each event takes the lock on its own, and the lock is released before show_last_frames or
    // deliver_input runs, since deliver_input locks again.
    for (const auto& e : zt1::win32::x11::poll()) {
        HWND top = nullptr;
        bool expose = false;
        {
            state& s = the_state();
            std::lock_guard lock(s.mutex);
            auto it = s.by_x_window.find(e.window);
            // Events for X windows that are not in by_x_window are dropped.
            if (it == s.by_x_window.end()) continue;
            top = it->second;
            if (e.kind == zt1::win32::x11::event::expose) {
                // An expose marks the whole tree invalid so that WM_PAINT follows, and
                // show_last_frames puts the stored frames back in the meantime.
                if (window_record* w = find(s, top)) invalidate_tree(s, *w);
                expose = true;
            } else {
                // Modifier state as the server reports it with each event.
                s.shift = e.state & 1;    // ShiftMask
                s.control = e.state & 4;  // ControlMask
                s.alt = e.state & 8;      // Mod1Mask
            }
        }
        if (expose) {
            show_last_frames(top);
            continue;
        }
        input in;
        in.x = e.x;
        in.y = e.y;
        switch (e.kind) {
        case zt1::win32::x11::event::close_request: in.kind = input_kind::close; break;
        case zt1::win32::x11::event::motion: in.kind = input_kind::move; break;
        case zt1::win32::x11::event::button_press:
        case zt1::win32::x11::event::button_release: {
            const bool press = e.kind == zt1::win32::x11::event::button_press;
            // X buttons 4 and 5 become wheel steps of plus and minus WHEEL_DELTA; their releases
            // are dropped.
            if (e.button == 4 || e.button == 5) {
                if (!press) continue;
                in.kind = input_kind::wheel;
                in.wheel_delta = e.button == 4 ? WHEEL_DELTA : -WHEEL_DELTA;
            } else if (e.button >= 1 && e.button <= 3) {
                in.kind = press ? input_kind::press : input_kind::release;
                // X buttons 1, 2 and 3 map to 0 (left), 1 (middle) and 2 (right).
                in.button = e.button == 1 ? 0 : e.button == 2 ? 1 : 2;
            } else {
                continue;
            }
            break;
        }
        case zt1::win32::x11::event::key_press:
        case zt1::win32::x11::event::key_release:
            in.kind = e.kind == zt1::win32::x11::event::key_press ? input_kind::key_down : input_kind::key_up;
            in.virtual_key = virtual_key_of(e.keysym, e.character);
            in.character = e.character;
            // Keys with neither a virtual key nor a character are dropped.
            if (in.virtual_key == 0 && in.character == 0) continue;
            break;
        default: continue;
        }
        deliver_input(top, in);
    }
}

}  // namespace zt1::win32::detail
