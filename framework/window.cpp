#include "framework/window.h"

#include "platform/win32/windows.h"

namespace zt1 {

window::~window() { close(); }

void window::close()
{
    if (native_handle_ == nullptr || !IsWindow(native_handle_)) return;
    HWND handle = native_handle_;
    native_handle_ = nullptr;
    if (GetCurrentThreadId() == owner_thread_id_) {
        DestroyWindow(handle);
    } else {
        // Only the owner thread may destroy a window: ask it to close, so the
        // window does not outlive its record.
        PostMessageA(handle, WM_CLOSE, 0, 0);
    }
}

bool window::is_open() { return native_handle_ != nullptr && IsWindow(native_handle_); }

bool window::pump_messages()
{
    if (GetCurrentThreadId() != owner_thread_id_) return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

}  // namespace zt1
