#pragma once
// The window table behind the window functions: windows, classes, the
// threads' queues and timers, under one mutex, and the helpers the
// functions share. Only the layer's own window files include it.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/window_api.h"
#include "platform/win32/window_present.h"
#include "platform/win32/x11_connection.h"

namespace zt1::win32::table {

using clock_type = std::chrono::steady_clock;

// Fake non-client metrics of a top-level window, as GetSystemMetrics reports them.
constexpr int caption_height = 23;
constexpr int dialog_frame = 3;
constexpr int thick_frame = 4;
constexpr UINT minimum_timer_ms = 10;

struct timer {
    UINT_PTR id = 0;
    UINT interval = 0;
    clock_type::time_point due;
    TIMERPROC procedure = nullptr;
};

struct class_record {
    std::string name;
    HINSTANCE instance = nullptr;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HICON icon = nullptr;
    int windows = 0;
};

struct window_record {
    HWND handle = nullptr;
    class_record* window_class = nullptr;
    WNDPROC procedure = nullptr;
    LONG_PTR user_data = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = nullptr;  // the parent of a child, the owner of a popup
    bool child = false;
    DWORD thread = 0;
    RECT rect;  // top-level: outer frame on the screen; child: in the parent's client area
    std::string text;
    bool visible = false;
    bool invalid = false;
    RECT invalid_rect;
    unsigned long x_window = 0;
    std::vector<timer> timers;
    std::vector<HWND> children;  // creation order: later ones on top
    zt1::win32::presented_frame frame;
    std::uint64_t frame_serial = 0;
};

struct click {
    HWND window = nullptr;
    int button = -1;
    int x = 0, y = 0;
    clock_type::time_point when;
};

struct thread_queue {
    std::deque<MSG> messages;
    HWND focus = nullptr;
    HWND capture = nullptr;
    std::vector<timer> timers;  // thread timers (no window)
    click last_click;
};

struct state {
    std::mutex mutex;
    std::condition_variable input_arrived;  // anything queued for any thread
    std::map<HWND, std::unique_ptr<window_record>> windows;
    std::vector<std::unique_ptr<class_record>> classes;
    std::map<DWORD, thread_queue> queues;
    std::map<unsigned long, HWND> by_x_window;
    std::uintptr_t first_handle = 0;
    std::uintptr_t next_handle = 0;
    UINT_PTR next_thread_timer = 1;
    bool shift = false, control = false, alt = false;
    WPARAM buttons = 0;
    std::set<unsigned> keys_down;
    std::uintptr_t next_icon = 1;
    std::map<HICON, std::string> icons;
};

state& the_state();
DWORD tick();
std::string lower(std::string text);
// Handles are never reused; each module's layer copy counts from its own base
// so that handles of plug-ins in one process do not meet.
HWND new_handle(state& s);
window_record* find(state& s, HWND window);
class_record* find_class(state& s, const char* name, HINSTANCE instance, bool fall_back_to_global);
RECT non_client(DWORD style, bool child);
SIZE client_size(const window_record& w);
// The screen position of a window's client origin.
POINT client_origin(state& s, const window_record& w);
window_record* top_level_of(state& s, window_record* w);
bool is_descendant(state& s, HWND ancestor, HWND window);
// The window or one of its ancestors is disabled.
bool disabled(state& s, window_record* w);
void post(state& s, DWORD thread, const MSG& msg);
void notify_push(state& s, thread_queue& q, const MSG& msg);
// A top-level window of another module's layer copy, known through the X
// server (headless, other modules' windows cannot be seen).
bool find_foreign(state& s, HWND window, zt1::win32::x11::tagged_window& out);
RECT foreign_rect(const zt1::win32::x11::tagged_window& t);
// Calls a window's procedure without holding the table's lock.
LRESULT call(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void send_size(HWND window);
void invalidate_tree(state& s, window_record& w);
// Makes the X window of a top-level window when it is first shown.
void realize(state& s, window_record& w);
void destroy_tree(HWND window);
bool matches(state& s, const MSG& msg, HWND filter, UINT low, UINT high);
bool in_range(UINT message, UINT low, UINT high);
WPARAM key_flags(const state& s);
// The top-most visible child (recursively) under a point of w's client area.
window_record* hit_test(state& s, window_record* w, int x, int y, int& out_x, int& out_y);

}  // namespace zt1::win32::table
