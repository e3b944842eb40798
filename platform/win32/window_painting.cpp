// Invalid regions and painting.
#include "platform/win32/window_api.h"

#include <algorithm>
#include <mutex>

#include "platform/win32/window_table.h"

using namespace zt1::win32::table;

// ---- painting -------------------------------------------------------------------

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    if (w == nullptr) return FALSE;
    const SIZE size = client_size(*w);
    // A null rect means the whole client area. Either way it is clipped to the client area: with a
    // 100x50 client, {-10, 20, 200, 60} becomes {0, 20, 100, 50}.
    RECT r = rect != nullptr ? *rect : RECT{0, 0, size.cx, size.cy};
    r.left = std::max<LONG>(r.left, 0), r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, size.cx), r.bottom = std::min<LONG>(r.bottom, size.cy);
    // If nothing is left after clipping, the call still succeeds but marks nothing invalid.
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    // A new rect is merged into the bounding box of the old one, not kept as a region: {0,0,10,10}
    // plus {20,20,30,30} gives {0,0,30,30}.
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
    // The rect argument is ignored, so any call clears the whole invalid area.
    w->invalid = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* out, BOOL) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    window_record* w = find(s, window);
    // An unknown window and a window with nothing invalid both give a zeroed rect and FALSE.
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
    // When nothing is invalid, rcPaint covers the whole client area. Clearing the flag here means
    // a following GetUpdateRect returns FALSE.
    paint->rcPaint = w->invalid ? w->invalid_rect : RECT{0, 0, size.cx, size.cy};
    // The device context handle is just the window handle cast to HDC.
    paint->hdc = reinterpret_cast<HDC>(window);
    w->invalid = false;
    return paint->hdc;
}

// EndPaint does nothing, because BeginPaint has already validated the window.
BOOL EndPaint(HWND, const PAINTSTRUCT*) { return TRUE; }
