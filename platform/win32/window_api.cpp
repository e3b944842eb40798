// Creating, finding and destroying windows; their long values and texts.
#include "platform/win32/window_api.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/text_conversion.h"
#include "platform/win32/threads.h"
#include "platform/win32/win_error.h"
#include "platform/win32/window_table.h"
#include "platform/win32/x11_connection.h"

using namespace zt1::win32::table;

// ---- windows ---------------------------------------------------------------

HWND CreateWindowExA(DWORD ex_style, const char* class_name, const char* title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    // The CREATESTRUCTA is filled under the lock but read by the procedure only after the lock is
    // released, so it lives outside the locked block.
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
        // A popup may name an owner this module does not know; a child may not.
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
        // Visibility is kept apart from the style. Only ShowWindow sets it, at the end, after
        // WM_CREATE and WM_SIZE; GWL_STYLE adds WS_VISIBLE back when the style is read.
        w->style = style & ~WS_VISIBLE;
        w->ex_style = ex_style;
        w->child = child;
        // A popup may be owned by another module's window, known only by its handle.
        w->parent = parent_record != nullptr || !child ? parent : nullptr;
        // For a child, the menu argument is its control id, the one GetDlgItem searches.
        w->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
        w->thread = GetCurrentThreadId();
        // CW_USEDEFAULT in x sets both x and y to 0, and in width it gives 640 by 480. A negative
        // width or height gives an empty rectangle: x 10 with width -5 leaves right at 10.
        if (x == CW_USEDEFAULT) x = 0, y = 0;
        if (width == CW_USEDEFAULT) width = 640, height = 480;
        w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
        w->text = title != nullptr ? title : "";
        ++c->windows;
        if (child) parent_record->children.push_back(handle);
        // Touches the owner thread's queue so it exists before any message is posted to or peeked
        // for this window.
        s.queues[w->thread];
        create = CREATESTRUCTA{param, instance,   menu,    parent, height, width, y, x, static_cast<LONG>(style),
                               title, class_name, ex_style};
        // The record enters the table last, once every field is set and the parent lists it.
        s.windows[handle] = std::move(w);
    }
    // Sent with the lock released, since the procedure may call back into functions that take the
    // same lock. A result of -1 aborts creation: the window is torn down through destroy_tree and
    // null is returned.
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
        // Only the thread that created the window may destroy it.
        if (w->thread != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // Owned popups are collected under the lock but destroyed after it is released. Each goes
        // through a recursive DestroyWindow, so its own owned popups go first and its procedures
        // run unlocked.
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
    // A handle in this module's table answers before foreign windows are consulted.
    if (find(s, window) != nullptr) return TRUE;
    zt1::win32::x11::tagged_window foreign;
    return find_foreign(s, window, foreign) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    zt1::win32::x11::tagged_window foreign;
    // Another module's window is visible exactly when the X server reports it viewable.
    if (find_foreign(s, window, foreign)) return foreign.viewable ? TRUE : FALSE;
    // Walks up through the parents: a child counts as visible only if it and every ancestor up to
    // its top-level window are. A hidden top-level parent makes a visible child answer FALSE, and
    // a missing parent record ends the walk with FALSE.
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
    if (w == nullptr) {
        // Another module's window: its process is known, its thread is not.
        zt1::win32::x11::tagged_window foreign;
        // Every foreign case returns 0, since the owning thread is not known; only the process id
        // is filled.
        if (!find_foreign(s, window, foreign)) return 0;
        if (process_id != nullptr) *process_id = static_cast<DWORD>(foreign.process);
        return 0;
    }
    // Every window in this table belongs to this process.
    if (process_id != nullptr) *process_id = static_cast<DWORD>(::getpid());
    return w->thread;
}

BOOL EnumWindows(WNDENUMPROC procedure, LPARAM lparam) {
    if (procedure == nullptr) return FALSE;
    std::vector<HWND> handles;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        // The handles are copied under the lock and the procedure is called after it is released,
        // so the procedure may create or destroy windows. Child windows are never listed.
        for (const auto& [handle, w] : s.windows)
            if (!w->child) handles.push_back(handle);
        if (zt1::win32::x11::connected()) {
            for (const auto& t : zt1::win32::x11::tagged_windows()) {
                HWND handle = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(t.handle));
                // Skips X windows that carry one of this module's own handles, so no window
                // appears twice.
                if (find(s, handle) == nullptr) handles.push_back(handle);
            }
        }
    }
    for (HWND handle : handles)
        if (!procedure(handle, lparam)) break;
    // Answers TRUE even when the procedure stopped the walk early.
    return TRUE;
}

HWND GetWindow(HWND window, UINT command) {
    if (command != GW_OWNER) return nullptr;
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    // This module's popup answers its owner; a child answers null, since a child's parent is not
    // its owner.
    if (window_record* w = find(s, window)) return w->child ? nullptr : w->parent;
    zt1::win32::x11::tagged_window foreign;
    // A foreign window's owner is its X transient-for window, mapped back to a handle. The search
    // looks first among this module's windows by X window, then among other modules' tagged
    // windows.
    if (!find_foreign(s, window, foreign) || foreign.transient_for == 0) return nullptr;
    for (const auto& [handle, w] : s.windows)
        if (w->x_window == foreign.transient_for) return handle;
    for (const auto& t : zt1::win32::x11::tagged_windows())
        if (t.window == foreign.transient_for) return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(t.handle));
    return nullptr;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    // Validating keeps WM_PAINT from coming back for the same invalid area.
    case WM_PAINT: ValidateRect(window, nullptr); return 0;
    // Nonzero tells the caller the background counts as erased.
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: return SetWindowTextA(window, reinterpret_cast<const char*>(lparam));
    case WM_MOUSEWHEEL: {
        HWND parent = nullptr;
        {
            state& s = the_state();
            std::lock_guard lock(s.mutex);
            window_record* w = find(s, window);
            // The parent is looked up under the lock and the message sent after the lock is
            // released. The wheel climbs child by child until a procedure handles it or a
            // top-level window returns 0.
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
    // Cleared first, so a caller can tell a previous value of 0 from a failure, which sets its own
    // error.
    SetLastError(ERROR_SUCCESS);
    LONG_PTR previous = 0;
    switch (index) {
    case GWLP_WNDPROC:
        previous = reinterpret_cast<LONG_PTR>(w->procedure);
        w->procedure = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_USERDATA:
        previous = w->user_data;
        w->user_data = value;
        break;
    case GWLP_ID:
        previous = w->id;
        w->id = value;
        break;
    case GWL_STYLE:
        // The previous style reports WS_VISIBLE from the visibility flag. The new value's
        // WS_VISIBLE bit is dropped, so setting a style never shows or hides the window.
        previous = static_cast<LONG_PTR>(w->style | (w->visible ? WS_VISIBLE : 0));
        w->style = static_cast<DWORD>(value) & ~WS_VISIBLE;
        break;
    case GWL_EXSTYLE:
        previous = w->ex_style;
        w->ex_style = static_cast<DWORD>(value);
        break;
    // GWLP_HINSTANCE can be read but not set.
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
    // Unlike the setter, a successful read leaves the last error untouched.
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
}

BOOL SetWindowTextA(HWND window, const char* text) {
    unsigned long x_window = 0;
    // A null text sets an empty title.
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
    // The X title is set after the lock is released, from the X window id saved while it was held.
    zt1::win32::x11::set_title(x_window, title);
    return TRUE;
}

BOOL SetWindowTextW(HWND window, const WCHAR* text) {
    std::string narrow;
    // A null text gives an empty title; text that is not valid UTF-16 fails and leaves the window
    // unchanged.
    if (text != nullptr && !utf16_to_utf8(std::u16string(text, utf16_length(text)), narrow)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return FALSE;
    }
    return SetWindowTextA(window, narrow.c_str());
}

int GetWindowTextA(HWND window, char* buffer, int size) {
    // With no room even for the terminator, nothing is written and 0 is returned.
    if (buffer == nullptr || size <= 0) return 0;
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) {
        // An unknown window yields an empty string, and the last error is not set.
        buffer[0] = '\0';
        return 0;
    }
    // Truncates so the terminator fits: text "Hello" with size 3 gives "He" and returns 2.
    const int n = std::min<int>(size - 1, static_cast<int>(w->text.size()));
    std::memcpy(buffer, w->text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

int GetWindowTextLengthA(HWND window) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    // Counts bytes of the stored UTF-8 text, so it can exceed the number of characters shown. One
    // more than this is the size GetWindowTextA needs for the whole text.
    return w != nullptr ? static_cast<int>(w->text.size()) : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, dialog);
    if (w == nullptr) return nullptr;
    // Only direct children are searched, in the order they were added, and the first with a
    // matching id wins.
    for (HWND child : w->children) {
        window_record* c = find(s, child);
        if (c != nullptr && c->id == id) return child;
    }
    return nullptr;
}
