/*
 * A single window class is registered per module and counted by its window_class objects.
 * get_window_class keeps one static instance, so only the first call's icon name is used.
 * create_window makes a captioned popup whose client area has the requested size. It centres that
 * popup on the parent's monitor or the screen, and hands back a shared record that is tied to the
 * creating thread.
 */
#include "framework/window_class.h"

#include <fmt/format.h>

#include <cstdint>

#include "framework/module_instance.h"
#include "platform/win32/windows.h"

namespace zt1 {

namespace {

// Empty from load (init_window_class_name) until the first registration.
std::string class_name;
// Live window_class objects: the first registers the class, the last unregisters it.
int instance_count = 0;

constexpr DWORD window_style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;

}  // namespace

window_class::window_class(std::string icon_name)
{
    // The suffix is added before the count is checked, but only the first instance uses it.
    if (!icon_name.empty()) icon_name += ".ico";
    if (instance_count++ > 0) return;
    // The module handle in hex gives each loaded module its own class name.
    class_name = fmt::format("zt_window{:016X}", reinterpret_cast<std::uintptr_t>(module_instance));
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = module_instance;
    wc.hIcon = icon_name.empty() ? nullptr : LoadIconA(module_instance, icon_name.c_str());
    wc.lpszClassName = class_name.c_str();
    RegisterClassA(&wc);
}

window_class::~window_class()
{
    if (--instance_count == 0) UnregisterClassA(class_name.c_str(), module_instance);
}

const std::string& window_class::get_class_name() { return class_name; }

std::shared_ptr<window> window_class::create_window(view_size size, std::string title, HWND parent)
{
    auto result = std::make_shared<window>();
    // The inclusive rectangle is adjusted and 1 added back: width 400 gives right 399, and the
    // outer width is the adjusted span plus 1.
    RECT rect{0, 0, size.width - 1, size.height - 1};
    AdjustWindowRectEx(&rect, window_style, FALSE, 0);
    const int outer_width = rect.right - rect.left + 1;
    const int outer_height = rect.bottom - rect.top + 1;
    HWND handle = CreateWindowExA(0, class_name.c_str(), title.c_str(), window_style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  outer_width, outer_height, parent, nullptr, module_instance, nullptr);
    // On failure the record has a null handle, so is_open reports false.
    if (handle == nullptr) return result;
    int x = (GetSystemMetrics(SM_CXSCREEN) - outer_width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - outer_height) / 2;
    if (parent != nullptr) {
        MONITORINFO info;
        if (GetMonitorInfoA(MonitorFromWindow(parent, MONITOR_DEFAULTTOPRIMARY), &info)) {
            const RECT& m = info.rcMonitor;
            // Example: a monitor at left 1920, 1920 wide, with an outer width of 800 gives x =
            // 1920 + 560 = 2480.
            x = m.left + ((m.right - m.left) - outer_width) / 2;
            y = m.top + ((m.bottom - m.top) - outer_height) / 2;
        }
    }
    MoveWindow(handle, x, y, outer_width, outer_height, TRUE);
    ShowWindow(handle, SW_SHOW);
    SetFocus(handle);
    ReleaseCapture();
    result->native_handle_ = handle;
    result->view_parent_ = handle;
    // close and pump_messages compare the calling thread against this one.
    result->owner_thread_id_ = GetCurrentThreadId();
    return result;
}

window_class* get_window_class(std::string icon_name)
{
    // A function-local static: later calls get the same instance and their icon name is ignored.
    static window_class instance(std::move(icon_name));
    return &instance;
}

}  // namespace zt1
