#pragma once
#include <cstdint>

#include "platform/win32/window_handle.h"

namespace zt1 {

// One native editor window; always held in a std::shared_ptr. Destroying the
// record destroys the native window if it still exists.
class window {
public:
    window() = default;
    ~window();
    window(const window&) = delete;
    window& operator=(const window&) = delete;

    // Destroys the native window if it still exists and forgets the handle.
    void close();
    // The native handle is set and still names a window.
    bool is_open();
    // Dispatches every pending message of the calling thread's queue; only on
    // the owner thread (false elsewhere).
    bool pump_messages();
    // Mark where a host's modal loop runs in this window: the place to
    // disable the owner where a platform asks that of modal windows. Here
    // they only keep the state, so a loop that leaves it modal shows.
    void begin_modal() { modal_ = true; }
    void end_modal() { modal_ = false; }
    bool is_modal() const { return modal_; }

    HWND get_native_handle() const { return native_handle_; }
    HWND get_view_parent() const { return view_parent_; }
    std::uint32_t get_owner_thread_id() const { return owner_thread_id_; }

private:
    friend class window_class;

    HWND native_handle_ = nullptr;
    HWND view_parent_ = nullptr;
    std::uint32_t owner_thread_id_ = 0xFFFFFFFFu;
    bool modal_ = false;
};

}  // namespace zt1
