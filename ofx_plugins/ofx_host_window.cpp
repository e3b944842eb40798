#include "ofx_plugins/ofx_host_window.h"

#include "ofx_plugins/ofx_globals.h"
#include "platform/win32/windows.h"

namespace zt1 {

namespace {

BOOL ofx_enum_host_window_proc(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != ofx_process_id || !IsWindowVisible(window) || GetWindow(window, GW_OWNER) != nullptr) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

}  // namespace

HWND ofx_find_host_main_window()
{
    HWND found = nullptr;
    EnumWindows(ofx_enum_host_window_proc, reinterpret_cast<LPARAM>(&found));
    if (found == nullptr) {
        // No frame of the kit has opened yet: the module drew its boxes from load on.
        MessageBoxA(nullptr, "Host main window not found!", "Error", MB_ICONERROR);
    }
    return found;
}

}  // namespace zt1
