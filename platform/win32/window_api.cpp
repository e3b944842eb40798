#include "platform/win32/window_api.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/module.h"
#include "platform/win32/module_resources.h"
#include "platform/win32/screens.h"
#include "platform/win32/text_conversion.h"
#include "platform/win32/threads.h"
#include "platform/win32/win_error.h"
#include "platform/win32/window_internal.h"
#include "platform/win32/x11_connection.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Fake non-client metrics of a top-level window, as GetSystemMetrics reports them.
constexpr int caption_height = 23;
constexpr int dialog_frame = 3;
constexpr int thick_frame = 4;
constexpr UINT minimum_timer_ms = 10;

struct timer {
    UINT_PTR id = 0;
    UINT interval = 0;
    clock_type::time_point due;
    TIMERPROC procedure = nullptr;
};

struct class_record {
    std::string name;
    HINSTANCE instance = nullptr;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HICON icon = nullptr;
    int windows = 0;
};

struct window_record {
    HWND handle = nullptr;
    class_record* window_class = nullptr;
    WNDPROC procedure = nullptr;
    LONG_PTR user_data = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = nullptr;  // the parent of a child, the owner of a popup
    bool child = false;
    DWORD thread = 0;
    RECT rect;  // top-level: outer frame on the screen; child: in the parent's client area
    std::string text;
    bool visible = false;
    bool invalid = false;
    RECT invalid_rect;
    unsigned long x_window = 0;
    std::vector<timer> timers;
    std::vector<HWND> children;  // creation order: later ones on top
    zt1::win32::presented_frame frame;
    std::uint64_t frame_serial = 0;
};

struct click {
    HWND window = nullptr;
    int button = -1;
    int x = 0, y = 0;
    clock_type::time_point when;
};

struct thread_queue {
    std::deque<MSG> messages;
    HWND focus = nullptr;
    HWND capture = nullptr;
    std::vector<timer> timers;  // thread timers (no window)
    click last_click;
};

struct state {
    std::mutex mutex;
    std::map<HWND, std::unique_ptr<window_record>> windows;
    std::vector<std::unique_ptr<class_record>> classes;
    std::map<DWORD, thread_queue> queues;
    std::map<unsigned long, HWND> by_x_window;
    std::uintptr_t next_handle = 0;
    UINT_PTR next_thread_timer = 1;
    bool shift = false, control = false, alt = false;
    WPARAM buttons = 0;
    std::set<unsigned> keys_down;
    std::uintptr_t next_icon = 1;
    std::map<HICON, std::string> icons;
};

state& the_state() {
    static state s;
    return s;
}

DWORD tick() {
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now().time_since_epoch()).count());
}

std::string lower(std::string text) {
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Handles are never reused; each module's layer copy counts from its own base
// so that handles of plug-ins in one process do not meet.
HWND new_handle(state& s) {
    if (s.next_handle == 0) {
        const auto base = reinterpret_cast<std::uintptr_t>(zt1::win32::this_module());
        s.next_handle = (((base >> 12) & 0xFFFFu) << 20) | 0x10000u;
    }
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
    size.cx = std::max<LONG>(0, (w.rect.right - w.rect.left) - nc.left - nc.right);
    size.cy = std::max<LONG>(0, (w.rect.bottom - w.rect.top) - nc.top - nc.bottom);
    return size;
}

// The screen position of a window's client origin.
POINT client_origin(state& s, const window_record& w) {
    const RECT nc = non_client(w.style, w.child);
    POINT p{w.rect.left + nc.left, w.rect.top + nc.top};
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
        if (!w->child) return false;
        w = find(s, w->parent);
    }
    return false;
}

// The window or one of its ancestors is disabled.
bool disabled(state& s, window_record* w) {
    for (; w != nullptr; w = w->child ? find(s, w->parent) : nullptr) {
        if (w->style & WS_DISABLED) return true;
        if (!w->child) break;
    }
    return false;
}

void post(state& s, DWORD thread, const MSG& msg) { s.queues[thread].messages.push_back(msg); }

// Calls a window's procedure without holding the table's lock.
LRESULT call(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    WNDPROC procedure = nullptr;
    {
        state& s = the_state();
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
    call(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.cx, size.cy));
}

void invalidate_tree(state& s, window_record& w) {
    const SIZE size = client_size(w);
    w.invalid = true;
    w.invalid_rect = RECT{0, 0, size.cx, size.cy};
    for (HWND child : w.children) {
        if (window_record* c = find(s, child)) invalidate_tree(s, *c);
    }
}

// Makes the X window of a top-level window when it is first shown.
void realize(state& s, window_record& w) {
    if (w.child || w.x_window != 0 || !zt1::win32::x11::connected()) return;
    const POINT origin = client_origin(s, w);
    const SIZE size = client_size(w);
    unsigned long owner = 0;
    if (window_record* o = find(s, w.parent)) owner = o->x_window;
    w.x_window = zt1::win32::x11::create_window(origin.x, origin.y, size.cx, size.cy, w.text, owner);
    if (w.x_window != 0) s.by_x_window[w.x_window] = w.handle;
}

void destroy_tree(HWND window) {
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
        if (w == nullptr) return;
        x_window = w->x_window;
        if (x_window != 0) s.by_x_window.erase(x_window);
        if (window_record* parent = find(s, w->parent); parent != nullptr && w->child) {
            auto& list = parent->children;
            list.erase(std::remove(list.begin(), list.end(), window), list.end());
        }
        for (auto& [thread, queue] : s.queues) {
            if (queue.focus == window) queue.focus = nullptr;
            if (queue.capture == window) queue.capture = nullptr;
            if (queue.last_click.window == window) queue.last_click = click{};
        }
        if (w->window_class != nullptr) --w->window_class->windows;
        s.windows.erase(window);
    }
    zt1::win32::x11::destroy_window(x_window);
}

bool matches(state& s, const MSG& msg, HWND filter, UINT low, UINT high) {
    if (filter != nullptr && !(msg.hwnd == filter || is_descendant(s, filter, msg.hwnd))) return false;
    if (low == 0 && high == 0) return true;
    return msg.message >= low && msg.message <= high;
}

bool in_range(UINT message, UINT low, UINT high) { return (low == 0 && high == 0) || (message >= low && message <= high); }

WPARAM key_flags(const state& s) {
    WPARAM flags = s.buttons;
    if (s.shift) flags |= MK_SHIFT;
    if (s.control) flags |= MK_CONTROL;
    return flags;
}

// The top-most visible child (recursively) under a point of w's client area.
window_record* hit_test(state& s, window_record* w, int x, int y, int& out_x, int& out_y) {
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        window_record* c = find(s, *it);
        if (c == nullptr || !c->visible) continue;
        const RECT nc = non_client(c->style, true);
        const int cx = x - c->rect.left - nc.left;
        const int cy = y - c->rect.top - nc.top;
        const SIZE size = client_size(*c);
        if (x >= c->rect.left && x < c->rect.right && y >= c->rect.top && y < c->rect.bottom) {
            if (cx >= 0 && cy >= 0 && cx < size.cx && cy < size.cy) return hit_test(s, c, cx, cy, out_x, out_y);
            out_x = cx;
            out_y = cy;
            return c;
        }
    }
    out_x = x;
    out_y = y;
    return w;
}

}  // namespace

// ---- classes ---------------------------------------------------------------

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpszClassName[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    if (find_class(s, wc->lpszClassName, wc->hInstance, false) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_unique<class_record>();
    c->name = wc->lpszClassName;
    c->instance = wc->hInstance;
    c->style = wc->style;
    c->procedure = wc->lpfnWndProc;
    c->icon = wc->hIcon;
    s.classes.push_back(std::move(c));
    return static_cast<ATOM>(0xC000 + s.classes.size());
}

BOOL UnregisterClassA(const char* class_name, HINSTANCE instance) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    class_record* c = find_class(s, class_name, instance, false);
    if (c == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (c->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    s.classes.erase(std::remove_if(s.classes.begin(), s.classes.end(), [&](auto& p) { return p.get() == c; }),
                    s.classes.end());
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, const char* class_name, WNDCLASSA* out) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    class_record* c = find_class(s, class_name, instance, true);
    if (c == nullptr || out == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *out = WNDCLASSA{};
    out->style = c->style;
    out->lpfnWndProc = c->procedure;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->lpszClassName = c->name.c_str();
    return TRUE;
}

HICON LoadIconA(HINSTANCE instance, const char* name) {
    HRSRC found = FindResourceA(instance, name, RT_GROUP_ICON);
    if (found == nullptr) return nullptr;
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    auto icon = reinterpret_cast<HICON>(s.next_icon++);
    s.icons[icon] = name;
    return icon;
}

// ---- windows ---------------------------------------------------------------

HWND CreateWindowExA(DWORD ex_style, const char* class_name, const char* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    HWND handle = nullptr;
    CREATESTRUCTA create;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        class_record* c = find_class(s, class_name, instance, true);
        if (c == nullptr) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        const bool child = (style & WS_CHILD) != 0;
        window_record* parent_record = find(s, parent);
        if (child && parent_record == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        auto w = std::make_unique<window_record>();
        handle = new_handle(s);
        w->handle = handle;
        w->window_class = c;
        w->procedure = c->procedure;
        w->instance = instance;
        w->style = style & ~WS_VISIBLE;
        w->ex_style = ex_style;
        w->child = child;
        w->parent = parent_record != nullptr ? parent : nullptr;
        w->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
        w->thread = GetCurrentThreadId();
        if (x == CW_USEDEFAULT) x = 0, y = 0;
        if (width == CW_USEDEFAULT) width = 640, height = 480;
        w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
        w->text = title != nullptr ? title : "";
        ++c->windows;
        if (child) parent_record->children.push_back(handle);
        s.queues[w->thread];
        create = CREATESTRUCTA{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                               title, class_name, ex_style};
        s.windows[handle] = std::move(w);
    }
    if (call(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        destroy_tree(handle);
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    send_size(handle);
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

BOOL DestroyWindow(HWND window) {
    std::vector<HWND> owned;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        window_record* w = find(s, window);
        if (w == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (w->thread != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        for (auto& [handle, record] : s.windows) {
            if (!record->child && record->parent == window) owned.push_back(handle);
        }
    }
    for (HWND o : owned) DestroyWindow(o);
    destroy_tree(window);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    return find(s, window) != nullptr ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    for (window_record* w = find(s, window); w != nullptr; w = w->child ? find(s, w->parent) : nullptr) {
        if (!w->visible) return FALSE;
        if (!w->child) return TRUE;
    }
    return FALSE;
}

HWND GetParent(HWND window) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    return w != nullptr ? w->parent : nullptr;
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* process_id) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) return 0;
    if (process_id != nullptr) *process_id = static_cast<DWORD>(::getpid());
    return w->thread;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_PAINT: ValidateRect(window, nullptr); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: return SetWindowTextA(window, reinterpret_cast<const char*>(lparam));
    case WM_MOUSEWHEEL: {
        HWND parent = nullptr;
        {
            state& s = the_state();
            std::lock_guard lock(s.mutex);
            window_record* w = find(s, window);
            if (w != nullptr && w->child) parent = w->parent;
        }
        // Unhandled wheel turns go up to the parent, as on Windows.
        return parent != nullptr ? call(parent, message, wparam, lparam) : 0;
    }
    default: return 0;
    }
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return procedure != nullptr ? procedure(window, message, wparam, lparam) : 0;
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    SetLastError(ERROR_SUCCESS);
    LONG_PTR previous = 0;
    switch (index) {
    case GWLP_WNDPROC:
        previous = reinterpret_cast<LONG_PTR>(w->procedure);
        w->procedure = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_USERDATA: previous = w->user_data; w->user_data = value; break;
    case GWLP_ID: previous = w->id; w->id = value; break;
    case GWL_STYLE:
        previous = static_cast<LONG_PTR>(w->style | (w->visible ? WS_VISIBLE : 0));
        w->style = static_cast<DWORD>(value) & ~WS_VISIBLE;
        break;
    case GWL_EXSTYLE: previous = w->ex_style; w->ex_style = static_cast<DWORD>(value); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
    return previous;
}

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->procedure);
    case GWLP_USERDATA: return w->user_data;
    case GWLP_ID: return w->id;
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style | (w->visible ? WS_VISIBLE : 0));
    case GWL_EXSTYLE: return w->ex_style;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
}

BOOL SetWindowTextA(HWND window, const char* text) {
    unsigned long x_window = 0;
    std::string title = text != nullptr ? text : "";
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        window_record* w = find(s, window);
        if (w == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        w->text = title;
        x_window = w->x_window;
    }
    zt1::win32::x11::set_title(x_window, title);
    return TRUE;
}

BOOL SetWindowTextW(HWND window, const WCHAR* text) {
    std::string narrow;
    if (text != nullptr && !utf16_to_utf8(std::u16string(text, utf16_length(text)), narrow)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return FALSE;
    }
    return SetWindowTextA(window, narrow.c_str());
}

int GetWindowTextA(HWND window, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    const int n = std::min<int>(size - 1, static_cast<int>(w->text.size()));
    std::memcpy(buffer, w->text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

int GetWindowTextLengthA(HWND window) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    return w != nullptr ? static_cast<int>(w->text.size()) : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, dialog);
    if (w == nullptr) return nullptr;
    for (HWND child : w->children) {
        window_record* c = find(s, child);
        if (c != nullptr && c->id == id) return child;
    }
    return nullptr;
}

// ---- geometry ----------------------------------------------------------------

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD) {
    if (rect == nullptr) return FALSE;
    const RECT nc = non_client(style, (style & WS_CHILD) != 0);
    rect->left -= nc.left;
    rect->top -= nc.top;
    rect->right += nc.right;
    rect->bottom += nc.bottom;
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* out) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr || out == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *out = w->rect;
    if (w->child) {
        if (window_record* parent = find(s, w->parent)) {
            const POINT o = client_origin(s, *parent);
            out->left += o.x, out->right += o.x, out->top += o.y, out->bottom += o.y;
        }
    }
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* out) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr || out == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const SIZE size = client_size(*w);
    *out = RECT{0, 0, size.cx, size.cy};
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr || point == nullptr) return FALSE;
    const POINT o = client_origin(s, *w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr || point == nullptr) return FALSE;
    const POINT o = client_origin(s, *w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
    bool resized = false;
    unsigned long x_window = 0;
    POINT origin;
    SIZE size;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        window_record* w = find(s, window);
        if (w == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        RECT r = w->rect;
        if (!(flags & SWP_NOMOVE)) {
            r.right += x - r.left, r.bottom += y - r.top;
            r.left = x, r.top = y;
        }
        if (!(flags & SWP_NOSIZE)) {
            r.right = r.left + std::max(0, width);
            r.bottom = r.top + std::max(0, height);
        }
        resized = (r.right - r.left) != (w->rect.right - w->rect.left) ||
                  (r.bottom - r.top) != (w->rect.bottom - w->rect.top);
        w->rect = r;
        x_window = w->x_window;
        origin = client_origin(s, *w);
        size = client_size(*w);
        if (resized) invalidate_tree(s, *w);
    }
    zt1::win32::x11::move_resize(x_window, origin.x, origin.y, size.cx, size.cy);
    if (resized) send_size(window);
    if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL ShowWindow(HWND window, int command) {
    unsigned long x_window = 0;
    bool was_visible = false;
    const bool visible = command != SW_HIDE;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        window_record* w = find(s, window);
        if (w == nullptr) return FALSE;
        was_visible = w->visible;
        w->visible = visible;
        if (visible) {
            realize(s, *w);
            invalidate_tree(s, *w);
        }
        x_window = w->x_window;
    }
    if (was_visible != visible) zt1::win32::x11::show(x_window, visible);
    return was_visible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
    bool invalid = false;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        window_record* w = find(s, window);
        if (w == nullptr) return FALSE;
        invalid = w->invalid && w->visible;
    }
    if (invalid) {
        call(window, WM_PAINT, 0, 0);
        ValidateRect(window, nullptr);
    }
    return TRUE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const bool was_disabled = (w->style & WS_DISABLED) != 0;
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    return was_disabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    return w != nullptr && !disabled(s, w) ? TRUE : FALSE;
}

// ---- focus, capture, keys -----------------------------------------------------

HWND SetFocus(HWND window) {
    HWND previous = nullptr;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        thread_queue& q = s.queues[GetCurrentThreadId()];
        previous = q.focus;
        if (window != nullptr && find(s, window) == nullptr) return nullptr;
        q.focus = window;
    }
    if (previous == window) return previous;
    if (previous != nullptr) call(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window != nullptr) call(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus() {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    return s.queues[GetCurrentThreadId()].focus;
}

HWND SetCapture(HWND window) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) return nullptr;
    thread_queue& q = s.queues[w->thread];
    HWND previous = q.capture;
    q.capture = window;
    return previous;
}

BOOL ReleaseCapture() {
    HWND previous = nullptr;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        thread_queue& q = s.queues[GetCurrentThreadId()];
        previous = q.capture;
        q.capture = nullptr;
    }
    if (previous != nullptr) call(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    return s.queues[GetCurrentThreadId()].capture;
}

short GetKeyState(int virtual_key) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    bool down = false;
    switch (virtual_key) {
    case VK_SHIFT: down = s.shift; break;
    case VK_CONTROL: down = s.control; break;
    case VK_MENU: down = s.alt; break;
    case 0x01: down = s.buttons & MK_LBUTTON; break;
    case 0x02: down = s.buttons & MK_RBUTTON; break;
    case 0x04: down = s.buttons & MK_MBUTTON; break;
    default: down = s.keys_down.count(static_cast<unsigned>(virtual_key)) != 0; break;
    }
    return down ? static_cast<short>(0x8000) : 0;
}

// ---- painting -------------------------------------------------------------------

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) return FALSE;
    const SIZE size = client_size(*w);
    RECT r = rect != nullptr ? *rect : RECT{0, 0, size.cx, size.cy};
    r.left = std::max<LONG>(r.left, 0), r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, size.cx), r.bottom = std::min<LONG>(r.bottom, size.cy);
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    if (w->invalid) {
        w->invalid_rect.left = std::min(w->invalid_rect.left, r.left);
        w->invalid_rect.top = std::min(w->invalid_rect.top, r.top);
        w->invalid_rect.right = std::max(w->invalid_rect.right, r.right);
        w->invalid_rect.bottom = std::max(w->invalid_rect.bottom, r.bottom);
    } else {
        w->invalid = true;
        w->invalid_rect = r;
    }
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) return FALSE;
    w->invalid = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* out, BOOL) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr || !w->invalid) {
        if (out != nullptr) *out = RECT{};
        return FALSE;
    }
    if (out != nullptr) *out = w->invalid_rect;
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr || paint == nullptr) return nullptr;
    *paint = PAINTSTRUCT{};
    const SIZE size = client_size(*w);
    paint->rcPaint = w->invalid ? w->invalid_rect : RECT{0, 0, size.cx, size.cy};
    paint->hdc = reinterpret_cast<HDC>(window);
    w->invalid = false;
    return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT*) { return TRUE; }

// ---- timers ---------------------------------------------------------------------

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse_ms, TIMERPROC procedure) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    const UINT interval = std::max(elapse_ms, minimum_timer_ms);
    std::vector<timer>* timers = nullptr;
    if (window != nullptr) {
        window_record* w = find(s, window);
        if (w == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        timers = &w->timers;
    } else {
        timers = &s.queues[GetCurrentThreadId()].timers;
        id = s.next_thread_timer++;
    }
    timer t{id, interval, clock_type::now() + std::chrono::milliseconds(interval), procedure};
    for (auto& existing : *timers) {
        if (existing.id == id) {
            existing = t;
            return window != nullptr ? (id != 0 ? id : 1) : id;
        }
    }
    timers->push_back(t);
    return window != nullptr ? (id != 0 ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    std::vector<timer>* timers = nullptr;
    if (window != nullptr) {
        window_record* w = find(s, window);
        if (w == nullptr) return FALSE;
        timers = &w->timers;
    } else {
        timers = &s.queues[GetCurrentThreadId()].timers;
    }
    const auto before = timers->size();
    timers->erase(std::remove_if(timers->begin(), timers->end(), [&](const timer& t) { return t.id == id; }),
                  timers->end());
    return timers->size() != before ? TRUE : FALSE;
}

// ---- messages -------------------------------------------------------------------

BOOL PeekMessageA(MSG* msg, HWND window, UINT low, UINT high, UINT remove) {
    if (msg == nullptr) return FALSE;
    zt1::win32::detail::process_x_events();
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    const DWORD thread = GetCurrentThreadId();
    thread_queue& q = s.queues[thread];
    for (auto it = q.messages.begin(); it != q.messages.end();) {
        if (it->hwnd != nullptr && find(s, it->hwnd) == nullptr) {
            it = q.messages.erase(it);  // its window is gone
            continue;
        }
        if (matches(s, *it, window, low, high)) {
            *msg = *it;
            if (remove & PM_REMOVE) q.messages.erase(it);
            return TRUE;
        }
        ++it;
    }
    if (in_range(WM_PAINT, low, high)) {
        for (auto& [handle, w] : s.windows) {
            if (w->thread == thread && w->invalid && w->visible &&
                (window == nullptr || handle == window || is_descendant(s, window, handle))) {
                *msg = MSG{};
                msg->hwnd = handle;
                msg->message = WM_PAINT;
                msg->time = tick();
                return TRUE;
            }
        }
    }
    if (in_range(WM_TIMER, low, high)) {
        const auto now = clock_type::now();
        auto due = [&](std::vector<timer>& timers, HWND owner) {
            for (auto& t : timers) {
                if (t.due <= now) {
                    *msg = MSG{};
                    msg->hwnd = owner;
                    msg->message = WM_TIMER;
                    msg->wParam = t.id;
                    msg->lParam = reinterpret_cast<LPARAM>(t.procedure);
                    msg->time = tick();
                    if (remove & PM_REMOVE) t.due = now + std::chrono::milliseconds(t.interval);
                    return true;
                }
            }
            return false;
        };
        for (auto& [handle, w] : s.windows) {
            if (w->thread == thread && (window == nullptr || handle == window || is_descendant(s, window, handle)) &&
                due(w->timers, handle)) {
                return TRUE;
            }
        }
        if (window == nullptr && due(q.timers, nullptr)) return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN || msg->lPrivate == 0) return FALSE;
    std::u16string units;
    const char32_t c = msg->lPrivate;
    if (c >= 0x10000) {
        units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
        units.push_back(static_cast<char16_t>(c));
    }
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    thread_queue& q = s.queues[GetCurrentThreadId()];
    // The characters come next, before anything queued after the key.
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        MSG ch = *msg;
        ch.message = WM_CHAR;
        ch.wParam = *it;
        ch.lPrivate = 0;
        q.messages.push_front(ch);
    }
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr) return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (msg->hwnd == nullptr) return 0;
    const LRESULT result = call(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // A procedure that paints without validating would be sent WM_PAINT
    // forever; the pump would never drain.
    if (msg->message == WM_PAINT) ValidateRect(msg->hwnd, nullptr);
    return result;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wparam;
    msg.lParam = lparam;
    msg.time = tick();
    post(s, w->thread, msg);
    return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return call(window, message, wparam, lparam);
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        MONITORINFO info;
        if (!GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) return 0;
        return index == SM_CXSCREEN ? info.rcMonitor.right - info.rcMonitor.left
                                    : info.rcMonitor.bottom - info.rcMonitor.top;
    }
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return dialog_frame;
    case SM_CYCAPTION: return caption_height;
    default: return 0;
    }
}

// ---- what the rest of the layer shares ------------------------------------------

namespace zt1::win32::detail {

bool top_level_rect(HWND window, RECT& out) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = top_level_of(s, find(s, window));
    if (w == nullptr) return false;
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
    const POINT a = client_origin(s, *w);
    const POINT b = client_origin(s, *top);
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
    frame.serial = ++w->frame_serial;
    w->frame = std::move(frame);
}

bool frame_of(HWND window, presented_frame& out) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) return false;
    out = w->frame;
    return true;
}

namespace {

void collect_frames(state& s, const window_record& w, const POINT& top_origin,
                    std::vector<frame_to_show>& out) {
    const SIZE client = client_size(w);
    const int width = std::min<int>(w.frame.width, client.cx);
    const int height = std::min<int>(w.frame.height, client.cy);
    if (w.frame.serial != 0 && width > 0 && height > 0) {
        const POINT o = client_origin(s, w);
        out.push_back(frame_to_show{w.frame, POINT{o.x - top_origin.x, o.y - top_origin.y}, width, height});
    }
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
    if (top == nullptr || top->child || !top->visible || top->x_window == 0) return false;
    x_window = top->x_window;
    collect_frames(s, *top, client_origin(s, *top), out);
    return true;
}

bool to_top_level(HWND window, int& x, int& y, HWND& top_level) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    window_record* top = top_level_of(s, w);
    if (w == nullptr || top == nullptr) return false;
    const POINT a = client_origin(s, *w);
    const POINT b = client_origin(s, *top);
    x += a.x - b.x;
    y += a.y - b.y;
    top_level = top->handle;
    return true;
}

void set_modifier_state(bool shift, bool control, bool alt) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    s.shift = shift, s.control = control, s.alt = alt;
}

unsigned long x_window_of(HWND window) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    return w != nullptr && !w->child ? w->x_window : 0;
}

int window_count() {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.windows.size());
}

void deliver_input(HWND top_level, const input& in) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* top = find(s, top_level);
    if (top == nullptr) return;
    thread_queue& q = s.queues[top->thread];
    const POINT top_origin = client_origin(s, *top);
    MSG msg;
    msg.time = tick();
    msg.pt = POINT{top_origin.x + in.x, top_origin.y + in.y};

    // The user cannot reach a disabled window (the owner of a modal dialog);
    // the key and button state still follows the input.
    if (in.kind == input_kind::close) {
        if (disabled(s, top)) return;
        msg.hwnd = top_level;
        msg.message = WM_CLOSE;
        q.messages.push_back(msg);
        return;
    }
    if (in.kind == input_kind::key_down || in.kind == input_kind::key_up) {
        const bool down = in.kind == input_kind::key_down;
        if (in.virtual_key == VK_SHIFT) s.shift = down;
        if (in.virtual_key == VK_CONTROL) s.control = down;
        if (in.virtual_key == VK_MENU) s.alt = down;
        if (down) {
            s.keys_down.insert(in.virtual_key);
        } else {
            s.keys_down.erase(in.virtual_key);
        }
        msg.hwnd = (q.focus != nullptr && is_descendant(s, top_level, q.focus)) ? q.focus : top_level;
        if (disabled(s, find(s, msg.hwnd))) return;
        msg.message = down ? WM_KEYDOWN : WM_KEYUP;
        msg.wParam = in.virtual_key;
        msg.lParam = down ? 1 : static_cast<LPARAM>(0xC0000001u);
        msg.lPrivate = down ? static_cast<DWORD>(in.character) : 0;
        q.messages.push_back(msg);
        return;
    }

    // Mouse: the capture window takes everything, else the window under the point.
    window_record* target = nullptr;
    int x = in.x, y = in.y;
    if (q.capture != nullptr && find(s, q.capture) != nullptr) {
        target = find(s, q.capture);
        const POINT o = client_origin(s, *target);
        x = msg.pt.x - o.x;
        y = msg.pt.y - o.y;
    } else {
        target = hit_test(s, top, in.x, in.y, x, y);
    }
    static constexpr WPARAM button_flags[3] = {MK_LBUTTON, MK_MBUTTON, MK_RBUTTON};
    static constexpr UINT downs[3] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
    static constexpr UINT ups[3] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
    static constexpr UINT doubles[3] = {WM_LBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_RBUTTONDBLCLK};
    const int b = std::clamp(in.button, 0, 2);
    const bool drop = disabled(s, target);
    msg.hwnd = target->handle;
    switch (in.kind) {
    case input_kind::move: msg.message = WM_MOUSEMOVE; break;
    case input_kind::press: {
        s.buttons |= button_flags[b];
        msg.message = downs[b];
        if (drop) break;  // a press that is dropped starts no double click
        const auto now = clock_type::now();
        click& last = q.last_click;
        const bool twice = last.window == target->handle && last.button == b &&
                           now - last.when <= std::chrono::milliseconds(GetDoubleClickTime()) &&
                           std::abs(last.x - x) <= 2 && std::abs(last.y - y) <= 2;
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
        msg.wParam = MAKEWPARAM(static_cast<int>(key_flags(s)), in.wheel_delta);
        msg.lParam = MAKELPARAM(msg.pt.x, msg.pt.y);
        if (!drop) q.messages.push_back(msg);
        return;
    default: return;
    }
    msg.wParam = key_flags(s);
    msg.lParam = MAKELPARAM(x, y);
    if (!drop) q.messages.push_back(msg);
}

namespace {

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
    if (keysym >= 0xFFBE && keysym <= 0xFFC9) return static_cast<unsigned>(VK_F1 + (keysym - 0xFFBE));
    return character != 0 && character < 0x80 ? static_cast<unsigned>(character) : 0;
}

}  // namespace

void process_x_events() {
    if (!zt1::win32::x11::connected()) return;
    for (const auto& e : zt1::win32::x11::poll()) {
        HWND top = nullptr;
        bool expose = false;
        {
            state& s = the_state();
            std::lock_guard lock(s.mutex);
            auto it = s.by_x_window.find(e.window);
            if (it == s.by_x_window.end()) continue;
            top = it->second;
            if (e.kind == zt1::win32::x11::event::expose) {
                if (window_record* w = find(s, top)) invalidate_tree(s, *w);
                expose = true;
            } else {
                // Modifier state as the server reports it with each event.
                s.shift = e.state & 1;     // ShiftMask
                s.control = e.state & 4;   // ControlMask
                s.alt = e.state & 8;       // Mod1Mask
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
            if (e.button == 4 || e.button == 5) {
                if (!press) continue;
                in.kind = input_kind::wheel;
                in.wheel_delta = e.button == 4 ? WHEEL_DELTA : -WHEEL_DELTA;
            } else if (e.button >= 1 && e.button <= 3) {
                in.kind = press ? input_kind::press : input_kind::release;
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
            if (in.virtual_key == 0 && in.character == 0) continue;
            break;
        default: continue;
        }
        deliver_input(top, in);
    }
}

}  // namespace zt1::win32::detail
