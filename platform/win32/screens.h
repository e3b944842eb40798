#pragma once
// Monitors and the interface scale. With a display they come from the X
// server (one monitor: the default screen), otherwise one 1920 x 1080 monitor
// at 96 DPI. In a test program a fake that was set explicitly wins over both.
#include <vector>

#include "platform/win32/win_types.h"

inline constexpr DWORD MONITOR_DEFAULTTONULL = 0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
inline constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags = 0;
};

// The monitor with the largest overlap with the window's rectangle; a window
// this module does not know counts as lying on no monitor.
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info);

// Screen device context for GetDeviceCaps (DPI).
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int GetDeviceCaps(HDC dc, int index);
BOOL IsProcessDPIAware();

namespace zt1::win32 {

struct fake_monitor {
    RECT rect;
    RECT work;  // empty: the same as rect
};

// Test programs only (screen_test_switches.cpp). Replaces the monitors (the
// first is the primary) and wins over the X server from then on. An empty
// list goes back to the default.
void set_fake_monitors(const std::vector<fake_monitor>& monitors);
// Replaces the screen's DPI (0, 0 goes back to the X server's or 96).
void set_fake_dpi(int x, int y);
// DPI awareness of the process (default true).
void set_dpi_aware(bool aware);

}  // namespace zt1::win32
