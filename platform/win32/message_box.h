#pragma once
// Message boxes and the computer-based-training hook that may relabel their
// buttons. A box is a window of its own with one button per choice (control
// ids IDOK, or IDYES and IDNO); the thread's WH_CBT hooks see HCBT_ACTIVATE
// for it before it is shown. Showing is delegated: to the presenter when one
// is installed (tests script it); else, with a display, to the drawer that
// a UI kit installs; else the box is written to the debugger output and
// answered with the safe choice (IDOK for one button, the second button
// otherwise). This layer draws nothing itself.
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/win_types.h"

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONWARNING = 0x00000030;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr int WH_CBT = 5;
inline constexpr int HCBT_ACTIVATE = 5;

using HOOKPROC = LRESULT (*)(int code, WPARAM wparam, LPARAM lparam);

// Thread-local hooks only (module may be null, thread_id must be the
// calling thread's or 0).
HHOOK SetWindowsHookExW(int id, HOOKPROC procedure, HINSTANCE module, DWORD thread_id);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam);

// Returns the chosen button's id, 0 when the box could not be shown.
int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type);
// The same with UTF-8 texts.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

namespace zt1::win32 {

struct message_box_request {
    HWND owner = nullptr;
    std::string caption;  // UTF-8
    std::string text;
    UINT type = 0;
    struct button {
        int id = 0;
        std::string label;  // as shown, after any hook relabelled it
    };
    std::vector<button> buttons;
};

// Returns the id of the chosen button, or 0 for "could not show the box".
using message_box_presenter = std::function<int(const message_box_request&)>;

// Test programs only (message_box_test_switches.cpp): installs the presenter
// (empty: back to the drawer or the logging default); returns the previous one.
message_box_presenter set_message_box_presenter(message_box_presenter presenter);
// Installs the drawer, asked only while a display is connected and no
// presenter is installed; returns the previous one.
message_box_presenter set_message_box_drawer(message_box_presenter drawer);

// Test programs only: live hooks of the calling thread (tests check none is
// left behind).
int live_hook_count();

}  // namespace zt1::win32
