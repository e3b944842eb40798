// The window table and the helpers of the window functions.
#include "platform/win32/window_table.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/module.h"
#include "platform/win32/x11_connection.h"

namespace zt1::win32::table {

state& the_state() {
    // Function-local static, built on first use. Each module's copy of the layer has its own
    // table.
    static state s;
    return s;
}

DWORD tick() {
    // The steady clock's milliseconds are cut to 32 bits, so the value wraps like a DWORD tick
    // count.
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now().time_since_epoch()).count());
}

// Only ASCII letters are lowered. find_class uses this to compare class names without regard to
// case.
std::string lower(std::string text) {
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Handles are never reused; each module's layer copy counts from its own base
// so that handles of plug-ins in one process do not meet.
HWND new_handle(state& s) {
    // On the first call, bits 12 to 27 of the module address become bits 20 to 35 of the base. For
    // example, with the module at 0x7f12345000: 0x2345 << 20 | 0x10000 = 0x234510000.
    if (s.next_handle == 0) {
        const auto base = reinterpret_cast<std::uintptr_t>(zt1::win32::this_module());
        s.next_handle = (((base >> 12) & 0xFFFFu) << 20) | 0x10000u;
        s.first_handle = s.next_handle;
    }
    // Handles step by 4 from the base, so the first one handed out is first_handle + 4, and
    // first_handle itself is never a handle.
    s.next_handle += 4;
    return reinterpret_cast<HWND>(s.next_handle);
}

window_record* find(state& s, HWND window) {
    auto it = s.windows.find(window);
    return it == s.windows.end() ? nullptr : it->second.get();
}

class_record* find_class(state& s, const char* name, HINSTANCE instance, bool fall_back_to_global) {
    if (name == nullptr) return nullptr;
    const std::string wanted = lower(name);
    // A class registered for this exact instance wins. Only if none matches are global classes
    // (null instance) tried, and only when the caller allows it.
    for (auto& c : s.classes) {
        if (lower(c->name) == wanted && c->instance == instance) return c.get();
    }
    if (fall_back_to_global) {
        for (auto& c : s.classes) {
            if (lower(c->name) == wanted && c->instance == nullptr) return c.get();
        }
    }
    return nullptr;
}

RECT non_client(DWORD style, bool child) {
    RECT nc{};  // thicknesses
    int frame = 0;
    // A thick frame takes precedence over a dialog frame, which takes precedence over a plain
    // border. WS_CAPTION counts only when all its bits are set. For example, WS_CAPTION alone
    // gives 3 on the left, right and bottom, and 3 + 23 = 26 on top.
    if (style & WS_THICKFRAME) {
        frame = thick_frame;
    } else if ((style & WS_DLGFRAME) || ((style & WS_CAPTION) == WS_CAPTION)) {
        frame = dialog_frame;
    } else if (style & WS_BORDER) {
        frame = 1;
    }
    (void)child;
    nc.left = nc.right = nc.bottom = frame;
    nc.top = frame + ((style & WS_CAPTION) == WS_CAPTION ? caption_height : 0);
    return nc;
}

SIZE client_size(const window_record& w) {
    const RECT nc = non_client(w.style, w.child);
    SIZE size;
    // Clamped at zero, so an outer rect smaller than its frame gives an empty client area rather
    // than a negative one.
    size.cx = std::max<LONG>(0, (w.rect.right - w.rect.left) - nc.left - nc.right);
    size.cy = std::max<LONG>(0, (w.rect.bottom - w.rect.top) - nc.top - nc.bottom);
    return size;
}

// The screen position of a window's client origin.
POINT client_origin(state& s, const window_record& w) {
    const RECT nc = non_client(w.style, w.child);
    POINT p{w.rect.left + nc.left, w.rect.top + nc.top};
    // A child's rect is relative to its parent's client area, so the parent origins are added
    // recursively up to the top level. If the parent is missing, the climb stops there.
    if (w.child) {
        if (window_record* parent = find(s, w.parent)) {
            const POINT o = client_origin(s, *parent);
            p.x += o.x;
            p.y += o.y;
        }
    }
    return p;
}

window_record* top_level_of(state& s, window_record* w) {
    while (w != nullptr && w->child) w = find(s, w->parent);
    return w;
}

bool is_descendant(state& s, HWND ancestor, HWND window) {
    window_record* w = find(s, window);
    while (w != nullptr) {
        if (w->handle == ancestor) return true;
        // An owner is not an ancestor: the walk ends at the first window that is not a child.
        if (!w->child) return false;
        w = find(s, w->parent);
    }
    return false;
}

// The window or one of its ancestors is disabled.
bool disabled(state& s, window_record* w) {
    // The loop climbs only through child links, checking each window's WS_DISABLED along the way.
    for (; w != nullptr; w = w->child ? find(s, w->parent) : nullptr) {
        if (w->style & WS_DISABLED) return true;
        if (!w->child) break;
    }
    return false;
}

void post(state& s, DWORD thread, const MSG& msg) {
    // operator[] creates the thread's queue if it has none. notify_all is used because one
    // condition variable serves every thread's waiter.
    s.queues[thread].messages.push_back(msg);
    s.input_arrived.notify_all();
}

void notify_push(state& s, thread_queue& q, const MSG& msg) {
    q.messages.push_back(msg);
    s.input_arrived.notify_all();
}

// A top-level window of another module's layer copy, known through the X
// server (headless, other modules' windows cannot be seen).
bool find_foreign(state& s, HWND window, zt1::win32::x11::tagged_window& out) {
    const auto own = reinterpret_cast<std::uintptr_t>(window);
    // One of this module's handles, live or gone, is never another module's.
    if (window == nullptr || (own > s.first_handle && own <= s.next_handle) || find(s, window) != nullptr ||
        !zt1::win32::x11::connected()) {
        return false;
    }
    const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(window));
    for (auto& t : zt1::win32::x11::tagged_windows()) {
        if (t.handle == value) {
            out = std::move(t);
            return true;
        }
    }
    return false;
}

RECT foreign_rect(const zt1::win32::x11::tagged_window& t) {
    // Foreign windows are assumed to have a captioned popup frame. The X geometry is the client
    // area, so the outer rect grows by the frame: a window at (100,100) of size 200x150 gives {97,
    // 74, 303, 253}.
    const RECT frame = non_client(WS_POPUP | WS_CAPTION, false);
    return RECT{t.x - frame.left, t.y - frame.top, t.x + t.width + frame.right, t.y + t.height + frame.bottom};
}

// Calls a window's procedure without holding the table's lock.
LRESULT call(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    WNDPROC procedure = nullptr;
    {
        state& s = the_state();
        // The lock is released before the procedure runs, so the procedure can call back into the
        // layer without blocking on the non-recursive std::mutex.
        std::lock_guard lock(s.mutex);
        window_record* w = find(s, window);
        if (w == nullptr) return 0;
        procedure = w->procedure;
    }
    return procedure != nullptr ? procedure(window, message, wparam, lparam) : 0;
}

void send_size(HWND window) {
    SIZE size;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        window_record* w = find(s, window);
        if (w == nullptr) return;
        size = client_size(*w);
    }
    // MAKELPARAM puts the client width in the low word and the height in the high word.
    call(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.cx, size.cy));
}

void invalidate_tree(state& s, window_record& w) {
    const SIZE size = client_size(w);
    w.invalid = true;
    // The whole client area is marked invalid, replacing any smaller invalid rect, and the same is
    // done for each child recursively.
    w.invalid_rect = RECT{0, 0, size.cx, size.cy};
    for (HWND child : w.children) {
        if (window_record* c = find(s, child)) invalidate_tree(s, *c);
    }
}

// Makes the X window of a top-level window when it is first shown.
void realize(state& s, window_record& w) {
    // Only top-level windows get an X window, only once, and only with a display.
    if (w.child || w.x_window != 0 || !zt1::win32::x11::connected()) return;
    const POINT origin = client_origin(s, w);
    const SIZE size = client_size(w);
    unsigned long owner = 0;
    zt1::win32::x11::tagged_window foreign;
    // The owner's X window comes from this table first, and otherwise from a foreign window found
    // through the X server. That X window becomes the owner of the new one.
    if (window_record* o = find(s, w.parent)) {
        owner = o->x_window;
    } else if (find_foreign(s, w.parent, foreign)) {
        owner = foreign.window;
    }
    w.x_window = zt1::win32::x11::create_window(origin.x, origin.y, size.cx, size.cy, w.text, owner,
                                                reinterpret_cast<std::uintptr_t>(w.handle));
    // by_x_window lets events arriving for an X window be mapped back to this handle.
    if (w.x_window != 0) s.by_x_window[w.x_window] = w.handle;
}

void destroy_tree(HWND window) {
    // The parent gets WM_DESTROY before its children are destroyed and WM_NCDESTROY after. The
    // lock is released around every procedure call.
    call(window, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        if (window_record* w = find(s, window)) children = w->children;
    }
    for (HWND child : children) destroy_tree(child);
    call(window, WM_NCDESTROY, 0, 0);
    unsigned long x_window = 0;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        window_record* w = find(s, window);
        // The record may already be gone if a procedure destroyed the window during the calls
        // above.
        if (w == nullptr) return;
        x_window = w->x_window;
        if (x_window != 0) s.by_x_window.erase(x_window);
        if (window_record* parent = find(s, w->parent); parent != nullptr && w->child) {
            auto& list = parent->children;
            list.erase(std::remove(list.begin(), list.end(), window), list.end());
        }
        // Every queue's focus, capture and double-click memory that names this window is cleared,
        // so none of them keeps a dangling handle.
        for (auto& [thread, queue] : s.queues) {
            if (queue.focus == window) queue.focus = nullptr;
            if (queue.capture == window) queue.capture = nullptr;
            if (queue.last_click.window == window) queue.last_click = click{};
        }
        if (w->window_class != nullptr) --w->window_class->windows;
        // Erasing the entry frees the record through its unique_ptr, so w must not be used after
        // this line.
        s.windows.erase(window);
    }
    zt1::win32::x11::destroy_window(x_window);
}

bool matches(state& s, const MSG& msg, HWND filter, UINT low, UINT high) {
    // A filter window also matches messages for its descendants.
    if (filter != nullptr && !(msg.hwnd == filter || is_descendant(s, filter, msg.hwnd))) return false;
    // A range of 0 to 0 accepts every message.
    if (low == 0 && high == 0) return true;
    return msg.message >= low && msg.message <= high;
}

bool in_range(UINT message, UINT low, UINT high) {
    return (low == 0 && high == 0) || (message >= low && message <= high);
}

WPARAM key_flags(const state& s) {
    WPARAM flags = s.buttons;
    if (s.shift) flags |= MK_SHIFT;
    if (s.control) flags |= MK_CONTROL;
    return flags;
}

// The top-most visible child (recursively) under a point of w's client area.
window_record* hit_test(state& s, window_record* w, int x, int y, int& out_x, int& out_y) {
    // Children are scanned in reverse creation order, because later children are drawn on top.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        window_record* c = find(s, *it);
        if (c == nullptr || !c->visible) continue;
        const RECT nc = non_client(c->style, true);
        const int cx = x - c->rect.left - nc.left;
        const int cy = y - c->rect.top - nc.top;
        const SIZE size = client_size(*c);
        // If the point is in the child's outer rect but outside its client area, the child itself
        // is returned with coordinates relative to its client origin, which may be negative. For
        // example, (2, 10) over a child at {0,0,50,50} with a 1-pixel border gives (1, 9) if that
        // falls in the client area, and then the search recurses; at (0, 10) it gives (-1, 9).
        if (x >= c->rect.left && x < c->rect.right && y >= c->rect.top && y < c->rect.bottom) {
            if (cx >= 0 && cy >= 0 && cx < size.cx && cy < size.cy) return hit_test(s, c, cx, cy, out_x, out_y);
            out_x = cx;
            out_y = cy;
            return c;
        }
    }
    // If no visible child is under the point, the point belongs to w itself, and its coordinates
    // are unchanged.
    out_x = x;
    out_y = y;
    return w;
}

}  // namespace zt1::win32::table
