// Window rectangles, positions, showing and enabling.
#include "platform/win32/window_api.h"

#include <algorithm>
#include <mutex>

#include "platform/win32/win_error.h"
#include "platform/win32/window_table.h"
#include "platform/win32/x11_connection.h"

using namespace zt1::win32::table;

// ---- geometry ----------------------------------------------------------------

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD) {
    if (rect == nullptr) return FALSE;
    // The rectangle grows outward by the frame that non_client gives for the style. If the frame
    // were 3 on the left and 25 on top, {0,0,640,480} would start at {-3,-25}.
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
    zt1::win32::x11::tagged_window foreign;
    // A handle that is not in the table may be a foreign X window found by find_foreign; its
    // rectangle then comes from the X side.
    if (w == nullptr && out != nullptr && find_foreign(s, window, foreign)) {
        *out = foreign_rect(foreign);
        return TRUE;
    }
    if (w == nullptr || out == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *out = w->rect;
    // A child's rect is relative to its parent's client area; adding the parent's client origin
    // turns it into screen coordinates.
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
    // client_origin is the screen position of the client area's top-left corner. Adding it
    // converts client to screen coordinates, and ScreenToClient subtracts it to go back.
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
        // The edits are made on a copy, so the old size is still available for the resized test.
        RECT r = w->rect;
        if (!(flags & SWP_NOMOVE)) {
            // Moving keeps the size: right and bottom shift by the same amount as left and top.
            // For example, {10,10,110,60} moved to 50,20 becomes {50,20,150,70}.
            r.right += x - r.left, r.bottom += y - r.top;
            r.left = x, r.top = y;
        }
        if (!(flags & SWP_NOSIZE)) {
            // Negative sizes clamp to 0.
            r.right = r.left + std::max(0, width);
            r.bottom = r.top + std::max(0, height);
        }
        // Only a change of size repaints the tree and sends the size message; a pure move does
        // neither.
        resized = (r.right - r.left) != (w->rect.right - w->rect.left) ||
                  (r.bottom - r.top) != (w->rect.bottom - w->rect.top);
        w->rect = r;
        // The values needed after unlocking are copied out, so the X call and the window messages
        // run without holding the mutex.
        x_window = w->x_window;
        origin = client_origin(s, *w);
        size = client_size(*w);
        if (resized) invalidate_tree(s, *w);
    }
    // The X window is given the client origin and size, not the outer rectangle.
    zt1::win32::x11::move_resize(x_window, origin.x, origin.y, size.cx, size.cy);
    if (resized) send_size(window);
    // Showing and hiding run after the move as separate ShowWindow calls; with both flags set, the
    // window ends up hidden.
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
    // Every command other than SW_HIDE shows the window.
    const bool visible = command != SW_HIDE;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        window_record* w = find(s, window);
        if (w == nullptr) return FALSE;
        was_visible = w->visible;
        w->visible = visible;
        if (visible) {
            // Showing realizes the window and marks its tree for repaint, even when it was already
            // visible.
            realize(s, *w);
            invalidate_tree(s, *w);
        }
        x_window = w->x_window;
    }
    // The X server is told only when the visibility actually changes.
    if (was_visible != visible) zt1::win32::x11::show(x_window, visible);
    // The return value is the previous visibility, not success.
    return was_visible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
    bool invalid = false;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        window_record* w = find(s, window);
        if (w == nullptr) return FALSE;
        // A hidden window, or one that is already valid, gets no WM_PAINT.
        invalid = w->invalid && w->visible;
    }
    if (invalid) {
        call(window, WM_PAINT, 0, 0);
        // Validating after the paint stops PeekMessageA from producing WM_PAINT for this window
        // again.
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
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // The return value is whether the window was disabled before the change.
    return was_disabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    // An unknown handle reports not enabled.
    return w != nullptr && !disabled(s, w) ? TRUE : FALSE;
}
