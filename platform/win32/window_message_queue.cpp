// The threads' message queues: peeking, waiting, posting and dispatching.
#include "platform/win32/window_api.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/win32/screens.h"
#include "platform/win32/threads.h"
#include "platform/win32/win_error.h"
#include "platform/win32/window_internal.h"
#include "platform/win32/window_table.h"
#include "platform/win32/x11_connection.h"

using namespace zt1::win32::table;

// ---- messages -------------------------------------------------------------------

BOOL PeekMessageA(MSG* msg, HWND window, UINT low, UINT high, UINT remove) {
    if (msg == nullptr) return FALSE;
    // Pending X events are turned into queued messages first, so the search below can see them.
    zt1::win32::detail::process_x_events();
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    const DWORD thread = GetCurrentThreadId();
    thread_queue& q = s.queues[thread];
    // Posted messages are searched in order, and those whose window has been destroyed are
    // discarded along the way.
    for (auto it = q.messages.begin(); it != q.messages.end();) {
        if (it->hwnd != nullptr && find(s, it->hwnd) == nullptr) {
            it = q.messages.erase(it);  // its window is gone
            continue;
        }
        // The first match wins; without PM_REMOVE it stays in the queue.
        if (matches(s, *it, window, low, high)) {
            *msg = *it;
            if (remove & PM_REMOVE) q.messages.erase(it);
            return TRUE;
        }
        ++it;
    }
    // WM_PAINT is made up, not queued. The first invalid, visible window of this thread inside the
    // filter gets it, and it keeps coming until that window is validated.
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
    // Timers are looked at last, after posted messages and paint.
    if (in_range(WM_TIMER, low, high)) {
        const auto now = clock_type::now();
        auto due = [&](std::vector<timer>& timers, HWND owner) {
            for (auto& t : timers) {
                if (t.due <= now) {
                    *msg = MSG{};
                    msg->hwnd = owner;
                    msg->message = WM_TIMER;
                    msg->wParam = t.id;
                    // lParam carries the timer's procedure so DispatchMessageA can call it
                    // directly; when it is null, the window procedure gets the WM_TIMER instead.
                    msg->lParam = reinterpret_cast<LPARAM>(t.procedure);
                    msg->time = tick();
                    // Only removal re-arms the timer; a peek leaves it due.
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
        // Thread timers, whose owner is null, only match when there is no window filter.
        if (window == nullptr && due(q.timers, nullptr)) return TRUE;
    }
    return FALSE;
}

namespace {

// Something PeekMessage would hand the thread now, and when the next timer falls due.
bool input_ready(state& s, DWORD thread, clock_type::time_point now, clock_type::time_point& next_timer) {
    thread_queue& q = s.queues[thread];
    // Mirrors PeekMessageA with no filter: any queued message for a live window, or for no window
    // at all, counts.
    for (const MSG& m : q.messages)
        if (m.hwnd == nullptr || find(s, m.hwnd) != nullptr) return true;
    auto due = [&](const std::vector<timer>& timers) {
        for (const auto& t : timers) {
            if (t.due <= now) return true;
            // next_timer is pulled down to the earliest due time not yet reached, so the wait ends
            // when that timer falls due.
            next_timer = std::min(next_timer, t.due);
        }
        return false;
    };
    if (due(q.timers)) return true;
    for (auto& [handle, w] : s.windows) {
        if (w->thread != thread) continue;
        if (w->invalid && w->visible) return true;
        if (due(w->timers)) return true;
    }
    return false;
}

}  // namespace

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD) {
    // Waiting on handles is not supported; only a count of 0 works.
    if (count != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    const DWORD thread = GetCurrentThreadId();
    const auto start = clock_type::now();
    const auto deadline =
        milliseconds == INFINITE ? clock_type::time_point::max() : start + std::chrono::milliseconds(milliseconds);
    // The X server does not wake the condition: look at it every few milliseconds.
    const bool x_events = zt1::win32::x11::connected();
    for (;;) {
        zt1::win32::detail::process_x_events();
        state& s = the_state();
        std::unique_lock lock(s.mutex);
        const auto now = clock_type::now();
        auto wake = deadline;
        // wake starts at the deadline, and input_ready lowers it to the earliest pending timer.
        if (input_ready(s, thread, now, wake)) return WAIT_OBJECT_0;
        if (now >= deadline) return WAIT_TIMEOUT;
        // With an X connection, each wait is capped at 2 ms so that process_x_events runs again.
        if (x_events) wake = std::min(wake, now + std::chrono::milliseconds(2));
        // After any wakeup the loop checks everything again, so early or spurious wakeups are
        // harmless.
        s.input_arrived.wait_until(lock, wake);
    }
}

BOOL TranslateMessage(const MSG* msg) {
    // Only a key down that carries a character produces WM_CHAR.
    if (msg == nullptr || msg->message != WM_KEYDOWN || msg->lPrivate == 0) return FALSE;
    std::u16string units;
    const char32_t c = msg->lPrivate;
    // Characters above U+FFFF become a UTF-16 surrogate pair: U+1F600 gives 0xD83D followed by
    // 0xDE00.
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
    // A timer that has a procedure calls it directly, passing the message time as the last
    // argument.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    // A thread message with no window is dispatched nowhere.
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
    // The message goes to the queue of the window's owning thread, which may not be the caller's.
    post(s, w->thread, msg);
    return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // The message is delivered at once through call, without passing through any queue.
    return call(window, message, wparam, lparam);
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        MONITORINFO info;
        // The screen size is the size of the primary monitor's rectangle, or 0 if that monitor
        // cannot be read.
        if (!GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) return 0;
        return index == SM_CXSCREEN ? info.rcMonitor.right - info.rcMonitor.left
                                    : info.rcMonitor.bottom - info.rcMonitor.top;
    }
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return dialog_frame;
    case SM_CYCAPTION: return caption_height;
    // Any metric not listed here is 0.
    default: return 0;
    }
}
