// Keyboard focus, mouse capture and key states.
#include "platform/win32/window_api.h"

#include <mutex>

#include "platform/win32/threads.h"
#include "platform/win32/window_table.h"

using namespace zt1::win32::table;

// ---- focus, capture, keys -----------------------------------------------------

HWND SetFocus(HWND window) {
    HWND previous = nullptr;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        // Focus is kept per calling thread; operator[] creates an empty queue for a thread seen
        // for the first time.
        thread_queue& q = s.queues[GetCurrentThreadId()];
        previous = q.focus;
        // An unknown non-null window leaves focus untouched and returns null, although previous
        // has already been read.
        if (window != nullptr && find(s, window) == nullptr) return nullptr;
        q.focus = window;
    }
    // Setting the window that already has focus sends no messages.
    if (previous == window) return previous;
    // The messages are sent after the lock is released, so window procedures can call back into
    // these functions without blocking on s.mutex. The old window gets WM_KILLFOCUS naming the new
    // one, then the new one gets WM_SETFOCUS naming the old.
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
    // Capture is stored in the queue of the window's owning thread, not the caller's.
    thread_queue& q = s.queues[w->thread];
    HWND previous = q.capture;
    // Unlike ReleaseCapture, replacing the capture here sends no message.
    q.capture = window;
    return previous;
}

BOOL ReleaseCapture() {
    HWND previous = nullptr;
    {
        state& s = the_state();
        std::lock_guard lock(s.mutex);
        // This clears the calling thread's capture; TRUE is returned even when nothing was
        // captured.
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
    // 0x01, 0x02 and 0x04 are the left, right and middle mouse button virtual keys, answered from
    // the button mask that deliver_input keeps.
    case 0x01: down = s.buttons & MK_LBUTTON; break;
    case 0x02: down = s.buttons & MK_RBUTTON; break;
    case 0x04: down = s.buttons & MK_MBUTTON; break;
    // Any other key counts as down while deliver_input has left it in keys_down.
    default: down = s.keys_down.count(static_cast<unsigned>(virtual_key)) != 0; break;
    }
    // Only the high "down" bit is ever set; the low toggle bit is always 0.
    return down ? static_cast<short>(0x8000) : 0;
}
