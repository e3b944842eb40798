/*
 * Hosts a frame in a Win32 child window. open creates a Win32FrameWindow, which adds itself to a
 * per-thread list, creates the window with its own pointer in GWLP_USERDATA and starts an idle
 * timer. frame_window_proc reads that pointer back and hands each message to onMessage, which
 * paints by copying the frame's back buffer, runs idle on the timer and turns mouse, wheel, key
 * and character messages into frame calls. frameIn searches the thread's list to map a window
 * handle back to its frame. Once GWLP_USERDATA is cleared, on destruction or WM_NCDESTROY, later
 * messages fall through to DefWindowProcA.
 */
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/vstgui/instance_handle.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/frame_native_window.h"
#include "platform/win32/windows.h"

namespace VSTGUI {

namespace {

constexpr const char* kFrameClassName = "lumivex_vstgui_frame";
constexpr UINT_PTR kIdleTimerId = 1;

LRESULT frame_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

class Win32FrameWindow;
// The open frame windows of the thread, for finding the frame inside a window.
thread_local std::vector<Win32FrameWindow*> open_windows;

// The frame's child window: paints by presenting the back buffer, ticks the
// frame's idle with a window timer and forwards input to the frame.
class Win32FrameWindow final : public FrameNativeWindow {
public:
    // The object registers itself before its window exists, so frameIn can meet an entry whose
    // handle is still null; the walk for that entry then does nothing.
    explicit Win32FrameWindow(CFrame* frame) : frame_(frame) { open_windows.push_back(this); }
    ~Win32FrameWindow() override {
        open_windows.erase(std::remove(open_windows.begin(), open_windows.end(), this), open_windows.end());
        if (hwnd_ && IsWindow(hwnd_)) {
            // Detaching the object first keeps the messages that DestroyWindow sends, WM_NCDESTROY
            // among them, away from an object being torn down.
            SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
            KillTimer(hwnd_, kIdleTimerId);
            DestroyWindow(hwnd_);
        }
    }

    bool create(HWND parent, int width, int height) {
        WNDCLASSA existing;
        // The class is registered once per module instance and reused by every later frame window.
        if (!GetClassInfoA(hInstance, kFrameClassName, &existing)) {
            WNDCLASSA wc;
            // Without CS_DBLCLKS, Windows sends a second button-down message instead of the
            // double-click messages handled below.
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = frame_window_proc;
            wc.hInstance = hInstance;
            wc.lpszClassName = kFrameClassName;
            RegisterClassA(&wc);
        }
        hwnd_ = CreateWindowExA(0, kFrameClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent, nullptr,
                                hInstance, nullptr);
        if (!hwnd_) return false;
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // The timer period comes from the idle rate: 30 per second gives 1000 / 30 = 33 ms, and a
        // rate of zero or less also uses 30.
        SetTimer(hwnd_, kIdleTimerId, static_cast<UINT>(1000 / (CView::idleRate > 0 ? CView::idleRate : 30)), nullptr);
        // Focus goes to the new window so that key messages reach the frame without a click first.
        SetFocus(hwnd_);
        return true;
    }

    void present(cairo_surface_t* backBuffer, const CRect&) override {
        if (!hwnd_) return;
        // Pending cairo drawing is flushed before its pixels are read. The whole buffer is shown,
        // whatever area is passed.
        cairo_surface_flush(backBuffer);
        zt1::win32::present_argb32(
            hwnd_, reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(backBuffer)),
            cairo_image_surface_get_width(backBuffer), cairo_image_surface_get_height(backBuffer),
            cairo_image_surface_get_stride(backBuffer));
    }

    void resize(int width, int height) override {
        if (hwnd_) SetWindowPos(hwnd_, HWND_TOP, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void* handle() const override { return hwnd_; }
    CFrame* frame() const { return frame_; }

    LRESULT onMessage(UINT message, WPARAM wparam, LPARAM lparam) {
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint and EndPaint validate the update region; without them, WM_PAINT would
            // keep arriving.
            BeginPaint(hwnd_, &ps);
            present(frame_->getBackBuffer(), CRect());
            EndPaint(hwnd_, &ps);
            return 0;
        }
        // Reporting the background as erased stops Windows from clearing it before each paint,
        // which would flicker under the copied buffer.
        case WM_ERASEBKGND: return 1;
        case WM_TIMER:
            if (wparam == kIdleTimerId) frame_->idle();
            return 0;
        case WM_MOUSEMOVE: frame_->platformOnMouseMoved(where(lparam), buttons(wparam)); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: {
            CButtonState b = buttons(wparam);
            b |= button_of(message);
            if (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK)
                b |= kDoubleClick;
            SetFocus(hwnd_);
            // Capture keeps mouse moves and the release arriving when the pointer leaves the
            // window during a drag.
            SetCapture(hwnd_);
            frame_->platformOnMouseDown(where(lparam), b);
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            // The message no longer carries the released button: add it back.
            CButtonState b = buttons(wparam);
            b |= button_of(message);
            // Capture is released only when no button is still held, so letting go of one of two
            // pressed buttons keeps the drag going.
            if ((wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && GetCapture() == hwnd_) ReleaseCapture();
            frame_->platformOnMouseUp(where(lparam), b);
            return 0;
        }
        case WM_MOUSEWHEEL: {
            POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            // Wheel messages carry screen coordinates, unlike the other mouse messages.
            ScreenToClient(hwnd_, &p);
            // One notch of 120 gives a distance of 1, and a notch the other way gives -1.
            const float distance = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wparam)) / WHEEL_DELTA;
            frame_->platformOnMouseWheel(CPoint(p.x, p.y), kMouseWheelAxisY, distance,
                                         buttons(GET_KEYSTATE_WPARAM(wparam)));
            return 0;
        }
        case WM_KEYDOWN:
        case WM_KEYUP: {
            VstKeyCode code{0, virtual_key(static_cast<UINT>(wparam)), modifiers()};
            if (code.virt == 0) {
                // Character keys come as WM_CHAR; their release by key code.
                if (message == WM_KEYDOWN) return 0;
                // For letters the key code equals the uppercase ASCII letter, so key code 0x41 is
                // reported on release as 'a'.
                code.character = std::tolower(static_cast<int>(wparam & 0xFF));
            }
            if (message == WM_KEYDOWN)
                frame_->platformOnKeyDown(code);
            else
                frame_->platformOnKeyUp(code);
            return 0;
        }
        case WM_CHAR: {
            // Characters past U+FFFF come as two UTF-16 halves.
            char32_t c = static_cast<char32_t>(wparam);
            // A high surrogate is held until its partner arrives: 0xD83D followed by 0xDE00 gives
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            if (c >= 0xD800 && c <= 0xDBFF) {
                highSurrogate_ = c;
                return 0;
            }
            if (c >= 0xDC00 && c <= 0xDFFF) {
                // A low surrogate that has no held high half is dropped.
                if (highSurrogate_ == 0) return 0;
                c = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00);
            }
            highSurrogate_ = 0;
            if (c < 0x20 || c == 0x7F) return 0;  // control characters came as virtual keys
            VstKeyCode code{static_cast<std::int32_t>(c), 0, modifiers()};
            frame_->platformOnKeyDown(code);
            return 0;
        }
        case WM_NCDESTROY:
            // The parent went and took this window with it.
            SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
            // With the handle gone, handle() reports null, present and resize do nothing, and the
            // destructor skips DestroyWindow.
            hwnd_ = nullptr;
            return 0;
        default: return DefWindowProcA(hwnd_, message, wparam, lparam);
        }
    }

private:
    static CPoint where(LPARAM lparam) { return CPoint(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)); }
    static CButtonState buttons(WPARAM wparam) {
        std::int32_t b = 0;
        if (wparam & MK_LBUTTON) b |= kLButton;
        if (wparam & MK_RBUTTON) b |= kRButton;
        if (wparam & MK_MBUTTON) b |= kMButton;
        if (wparam & MK_SHIFT) b |= kShift;
        if (wparam & MK_CONTROL) b |= kControl;
        // The MK_ flags have no Alt bit, so Alt is read from the key state, where a negative value
        // means the key is down.
        if (GetKeyState(VK_MENU) < 0) b |= kAlt;
        return b;
    }
    static std::int32_t button_of(UINT message) {
        switch (message) {
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP: return kRButton;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONUP: return kMButton;
        // Left is also the answer for the left-button messages, which are not listed.
        default: return kLButton;
        }
    }
    static std::uint8_t modifiers() {
        std::uint8_t m = 0;
        if (GetKeyState(VK_SHIFT) < 0) m |= MODIFIER_SHIFT;
        if (GetKeyState(VK_CONTROL) < 0) m |= MODIFIER_CONTROL;
        if (GetKeyState(VK_MENU) < 0) m |= MODIFIER_ALTERNATE;
        return m;
    }
    static std::uint8_t virtual_key(UINT vk) {
        switch (vk) {
        case VK_BACK: return VKEY_BACK;
        case VK_TAB: return VKEY_TAB;
        case VK_RETURN: return VKEY_RETURN;
        case VK_ESCAPE: return VKEY_ESCAPE;
        case VK_PRIOR: return VKEY_PAGEUP;
        case VK_NEXT: return VKEY_PAGEDOWN;
        case VK_END: return VKEY_END;
        case VK_HOME: return VKEY_HOME;
        case VK_LEFT: return VKEY_LEFT;
        case VK_UP: return VKEY_UP;
        case VK_RIGHT: return VKEY_RIGHT;
        case VK_DOWN: return VKEY_DOWN;
        case VK_INSERT: return VKEY_INSERT;
        case VK_DELETE: return VKEY_DELETE;
        default: return 0;
        }
    }

    CFrame* frame_;
    HWND hwnd_ = nullptr;
    char32_t highSurrogate_ = 0;
};

LRESULT frame_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<Win32FrameWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return DefWindowProcA(window, message, wparam, lparam);
    return self->onMessage(message, wparam, lparam);
}

}  // namespace

CFrame* FrameNativeWindow::frameIn(void* window) {
    if (!window) return nullptr;
    for (Win32FrameWindow* w : open_windows) {
        // Up through parents only: an owner window does not hold its popups.
        for (HWND h = static_cast<HWND>(w->handle()); h;) {
            // This matches the frame's own window, or any window that the frame's window sits
            // inside through a chain of child windows.
            if (h == window) return w->frame();
            if (!(GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD)) break;
            h = GetParent(h);
        }
    }
    return nullptr;
}

std::unique_ptr<FrameNativeWindow> FrameNativeWindow::open(CFrame* frame, void* parent, int width, int height) {
    HWND parent_window = static_cast<HWND>(parent);
    if (!frame || !parent_window || !IsWindow(parent_window)) return nullptr;
    auto native = std::make_unique<Win32FrameWindow>(frame);
    // If create fails, the unique_ptr destroys the object, which removes it from the thread's list
    // again.
    if (!native->create(parent_window, width, height)) return nullptr;
    return native;
}

}  // namespace VSTGUI
