// Window and thread timers.
#include "platform/win32/window_api.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "platform/win32/threads.h"
#include "platform/win32/win_error.h"
#include "platform/win32/window_table.h"

using namespace zt1::win32::table;

// ---- timers ---------------------------------------------------------------------

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse_ms, TIMERPROC procedure) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    // Intervals below minimum_timer_ms are raised to it, so an elapse of 0 fires every
    // minimum_timer_ms.
    const UINT interval = std::max(elapse_ms, minimum_timer_ms);
    std::vector<timer>* timers = nullptr;
    if (window != nullptr) {
        window_record* w = find(s, window);
        if (w == nullptr) {
            // A handle not in the table fails with ERROR_INVALID_WINDOW_HANDLE and a result of 0.
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        timers = &w->timers;
    } else {
        // A thread timer lives in the calling thread's queue, created by operator[] on first use.
        timers = &s.queues[GetCurrentThreadId()].timers;
        // The caller's id is replaced by the next number of one counter shared by all threads, so
        // each thread timer gets a new id.
        id = s.next_thread_timer++;
    }
    // The first expiry is one interval from now.
    timer t{id, interval, clock_type::now() + std::chrono::milliseconds(interval), procedure};
    for (auto& existing : *timers) {
        if (existing.id == id) {
            // Setting an existing id replaces its interval and procedure and restarts its
            // countdown.
            existing = t;
            return window != nullptr ? (id != 0 ? id : 1) : id;
        }
    }
    timers->push_back(t);
    return window != nullptr ? (id != 0 ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    std::vector<timer>* timers = nullptr;
    if (window != nullptr) {
        window_record* w = find(s, window);
        if (w == nullptr) return FALSE;
        timers = &w->timers;
    } else {
        // With no window only the calling thread's queue is searched, so a thread timer is killed
        // only from the thread that set it.
        timers = &s.queues[GetCurrentThreadId()].timers;
    }
    const auto before = timers->size();
    timers->erase(std::remove_if(timers->begin(), timers->end(), [&](const timer& t) { return t.id == id; }),
                  timers->end());
    // TRUE when at least one timer with the id was removed.
    return timers->size() != before ? TRUE : FALSE;
}
