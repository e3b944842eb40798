#pragma once
// What the window table shares with the screens, presenting and test hooks.
#include <cstdint>
#include <vector>

#include "platform/win32/win_types.h"
#include "platform/win32/window_present.h"

namespace zt1::win32::detail {

// The outer rectangle of a known top-level window, or of a child's top-level.
bool top_level_rect(HWND window, RECT& out);

struct present_target {
    unsigned long x_window = 0;  // of the top-level window
    POINT origin;                // the window's client origin in the top-level's client area
    SIZE client;
};
bool find_present_target(HWND window, present_target& out);
void store_frame(HWND window, presented_frame frame);

// The last frames of a shown top-level window and its shown children, in
// drawing order (parent before children, later children on top), with where
// they go in the top-level's X window, clipped to each window's client size.
struct frame_to_show {
    presented_frame frame;
    POINT origin;
    int width = 0, height = 0;
};
bool frames_to_show(HWND top_level, unsigned long& x_window, std::vector<frame_to_show>& out);
// The server cleared part of a top-level window (it was mapped, or a window
// over it went away): puts its last frames back at once, before the
// WM_PAINT the expose also asks for.
void show_last_frames(HWND top_level);

// Input as it comes from the X server or the test hooks: coordinates are in
// the top-level window's client area.
enum class input_kind { move, press, release, wheel, key_down, key_up, close };
struct input {
    input_kind kind = input_kind::move;
    int x = 0, y = 0;
    int button = 0;  // 0 left, 1 middle, 2 right
    int wheel_delta = 0;
    unsigned virtual_key = 0;
    char32_t character = 0;
};
void deliver_input(HWND top_level, const input& in);
// Drains the X connection into the owner threads' queues.
void process_x_events();

}  // namespace zt1::win32::detail
