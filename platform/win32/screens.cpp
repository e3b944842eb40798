/*
 * Answers monitor and DPI queries from test fakes or the X server. Each call rebuilds the monitor
 * list through monitors(), which prefers faked monitors and otherwise reports one monitor the size
 * of the X screen, starting from 1920 x 1080. Monitor handles are list index plus one, so a null
 * handle never names a monitor and handle 1 is the primary. MonitorFromWindow and MonitorFromPoint
 * turn their input into a rectangle, then pick a monitor by overlap and, failing that, by the
 * flags.
 */
#include "platform/win32/screens.h"

#include <algorithm>

#include "platform/win32/test_switch_seams.h"
#include "platform/win32/window_internal.h"
#include "platform/win32/x11_connection.h"

namespace {

std::vector<zt1::win32::fake_monitor> monitors() {
    if (std::vector<zt1::win32::fake_monitor> fake; zt1::win32::detail::faked_monitors(fake)) return fake;
    int width = 1920, height = 1080;
    zt1::win32::x11::screen_size(width, height);
    return {zt1::win32::fake_monitor{RECT{0, 0, width, height}, RECT{}}};
}

HMONITOR handle_of(std::size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

// Area of the intersection, 0 when the rectangles only touch or lie apart: {0,0,10,10} and
// {5,5,20,20} give 5 * 5 = 25.
LONG overlap(const RECT& a, const RECT& b) {
    const LONG w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const LONG h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

HMONITOR nearest(const std::vector<zt1::win32::fake_monitor>& list, const RECT& r, DWORD flags) {
    std::size_t best = 0;
    LONG best_area = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const LONG area = overlap(list[i].rect, r);
        // A strict comparison keeps the earlier monitor on a tie.
        if (area > best_area) best = i, best_area = area;
    }
    if (best_area > 0) return handle_of(best);
    if (flags == MONITOR_DEFAULTTONULL) return nullptr;
    if (flags == MONITOR_DEFAULTTONEAREST) {
        const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        long long best_distance = -1;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const RECT& m = list[i].rect;
            // Distance from the rectangle's centre to each monitor, with right and bottom edges
            // exclusive: a centre at x 1920 against {0,0,1920,1080} gives dx 1.
            const long long dx = cx < m.left ? m.left - cx : cx >= m.right ? cx - m.right + 1 : 0;
            const long long dy = cy < m.top ? m.top - cy : cy >= m.bottom ? cy - m.bottom + 1 : 0;
            if (best_distance < 0 || dx * dx + dy * dy < best_distance) best = i, best_distance = dx * dx + dy * dy;
        }
        return handle_of(best);
    }
    // MONITOR_DEFAULTTOPRIMARY and any other flag fall through to the first monitor.
    return handle_of(0);
}

}  // namespace

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
    RECT r;
    if (!zt1::win32::detail::top_level_rect(window, r)) {
        return flags == MONITOR_DEFAULTTONULL ? nullptr : handle_of(0);
    }
    // A zero-size window would overlap nothing; widening it to one pixel lets its position pick
    // the monitor.
    if (r.right <= r.left) r.right = r.left + 1;
    if (r.bottom <= r.top) r.bottom = r.top + 1;
    return nearest(monitors(), r, flags);
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
    return nearest(monitors(), RECT{point.x, point.y, point.x + 1, point.y + 1}, flags);
}

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info) {
    if (info == nullptr || info->cbSize < sizeof(MONITORINFO)) return FALSE;
    const auto list = monitors();
    const auto index = reinterpret_cast<std::uintptr_t>(monitor);
    // Handles are index plus one, so 0 and anything past the list are refused.
    if (index == 0 || index > list.size()) return FALSE;
    const auto& m = list[index - 1];
    info->rcMonitor = m.rect;
    // An empty work area falls back to the whole monitor.
    info->rcWork = (m.work.right > m.work.left) ? m.work : m.rect;
    info->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

// Any non-null value works, since GetDeviceCaps only checks that the context is not null.
HDC GetDC(HWND) { return reinterpret_cast<HDC>(static_cast<std::uintptr_t>(1)); }
int ReleaseDC(HWND, HDC) { return 1; }

int GetDeviceCaps(HDC dc, int index) {
    if (dc == nullptr || (index != LOGPIXELSX && index != LOGPIXELSY)) return 0;
    if (int x = 0, y = 0; zt1::win32::detail::faked_dpi(x, y)) return index == LOGPIXELSX ? x : y;
    // Without a fake, both axes report the same value, starting at 96 before resource_dpi may
    // replace it.
    int dpi = 96;
    zt1::win32::x11::resource_dpi(dpi);
    return dpi;
}

BOOL IsProcessDPIAware() { return zt1::win32::detail::dpi_aware() ? TRUE : FALSE; }
