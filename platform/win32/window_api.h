#pragma once
// Window classes, windows, message queues and their pumping: the part of the
// Windows user interface API the plug-ins use, for Linux.
//
// With DISPLAY set, every top-level window (no WS_CHILD) is a real X11
// window; without a display the same calls run headless. Child windows are
// regions of their top-level window with their own procedure, hit-tested in
// software. Window handles are never reused. Each thread that creates a
// window owns it and has its own message queue; input, WM_PAINT and WM_TIMER
// reach a window only through its owner thread's PeekMessage.
#include "platform/win32/win_error.h"
#include "platform/win32/win_types.h"
#include "platform/win32/window_messages.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

struct WNDCLASSA {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

struct CREATESTRUCTA {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
    DWORD lPrivate = 0;  // WM_KEYDOWN: the character TranslateMessage turns into WM_CHAR
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

// Classes. A class is found by its name (case-insensitive) and module.
ATOM RegisterClassA(const WNDCLASSA* window_class);
BOOL UnregisterClassA(const char* class_name, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, const char* class_name, WNDCLASSA* out);

// Windows. For a popup, parent is its owner; for WS_CHILD, its parent (then
// x, y are client coordinates of the parent). Sends WM_CREATE (lParam: the
// CREATESTRUCTA) and WM_SIZE. Fails (null, last error set) without a class or
// when a WS_CHILD has no valid parent.
HWND CreateWindowExA(DWORD ex_style, const char* class_name, const char* title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Owner thread only. Destroys owned and child windows too; each gets
// WM_DESTROY and then WM_NCDESTROY.
BOOL DestroyWindow(HWND window);
// Windows of other modules in this process (their own layer copies) are
// seen only through the X server: IsWindow, IsWindowVisible, GetWindowRect,
// GetWindow, GetWindowThreadProcessId (no thread id) and EnumWindows know
// them with a display, as top-level windows with a caption.
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
HWND GetParent(HWND window);
DWORD GetWindowThreadProcessId(HWND window, DWORD* process_id);
// Every top-level window: this module's, then other modules' of any process
// on the X server; stops when the procedure answers FALSE.
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
BOOL EnumWindows(WNDENUMPROC procedure, LPARAM lparam);
inline constexpr UINT GW_OWNER = 4;
// GW_OWNER only: the owner of a popup, null for an unowned window or a child.
HWND GetWindow(HWND window, UINT command);

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wparam, LPARAM lparam);

inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWLP_HINSTANCE = -6;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWLP_USERDATA = -21;
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrA(HWND window, int index);

BOOL SetWindowTextA(HWND window, const char* text);
BOOL SetWindowTextW(HWND window, const WCHAR* text);
int GetWindowTextA(HWND window, char* buffer, int size);
int GetWindowTextLengthA(HWND window);
// Child by control id (GWLP_ID, the menu argument of CreateWindowExA for a child).
HWND GetDlgItem(HWND dialog, int id);

// Geometry. Window rectangles are screen coordinates of the outer frame;
// client rectangles start at (0, 0). A top-level window's frame is a fake
// non-client area of the system metrics below, so AdjustWindowRectEx and
// GetClientRect agree exactly.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD ex_style);
BOOL GetWindowRect(HWND window, RECT* out);
BOOL GetClientRect(HWND window, RECT* out);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP = nullptr;
BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
// A disabled window (WS_DISABLED, or inside a disabled one) gets no mouse or
// keyboard input and no close request from the user; painting and timers go
// on. EnableWindow answers whether the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

// Focus and capture are per owner thread's queue, as on Windows.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
// Key state as tracked from input: high bit set while down.
short GetKeyState(int virtual_key);

// Painting. The invalid area is kept as one bounding rectangle; WM_PAINT is
// generated when the queue holds nothing else. BeginPaint validates.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL GetUpdateRect(HWND window, RECT* out, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// Timers: WM_TIMER (wParam = id, lParam = the TIMERPROC) through the owner
// thread's pump; with a procedure, DispatchMessage calls it instead.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse_ms, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT_PTR id);

// Messages. PeekMessageA reads the calling thread's queue: posted messages,
// input, then WM_PAINT, then WM_TIMER. A null window means every window of
// the thread (and thread messages).
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
BOOL PeekMessageA(MSG* msg, HWND window, UINT filter_min, UINT filter_max, UINT remove);
BOOL TranslateMessage(const MSG* msg);
// Waits until PeekMessage would give the calling thread something (a queued
// message, input, a paint, a due timer) or the time passes. No objects to
// wait on (count 0); wake mask ignored.
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
inline constexpr DWORD INFINITE = 0xFFFFFFFFu;
inline constexpr DWORD QS_ALLINPUT = 0x04FF;
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD milliseconds, DWORD wake_mask);
LRESULT DispatchMessageA(const MSG* msg);
// Queued for the window's owner thread; callable from any thread.
BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Calls the window's procedure directly on the calling thread.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Icons from the module's resources (looked up by name, case-insensitive).
HICON LoadIconA(HINSTANCE instance, const char* name);

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CMONITORS = 80;
int GetSystemMetrics(int index);

inline constexpr UINT GetDoubleClickTime() { return 500; }
