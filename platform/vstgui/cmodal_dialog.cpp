/*
 * Shows a CFrame in a captioned popup window and blocks the caller in a message loop until
 * endModal or the caption's close button ends it. The constructor chooses the owner window and the
 * area to centre over, from the parent frame's window or the given owner. runModal creates the
 * window, disables the owner, opens a ModalSession on the frame so other frames turn inert, then
 * pumps messages and idles the frame. Afterwards it restores the owner, the window and the focus.
 * Per-thread state tracks nested dialogs and an optional observer that is called once each loop
 * turn.
 */
#include "platform/vstgui/cmodal_dialog.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/instance_handle.h"
#include "platform/vstgui/modal_session.h"
#include "platform/win32/windows.h"

namespace VSTGUI {

namespace {

constexpr const char* kDialogClassName = "lumivex_vstgui_dialog";
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Per thread, so dialogs on different threads do not see each other.
thread_local CModalDialog::LoopObserver loop_observer;
thread_local CModalDialog* innermost_dialog = nullptr;

HWND top_level_of(HWND window) {
    while (window && (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
    return window;
}

// Runs the calling thread's pending messages; the number dispatched.
int pump_messages() {
    int count = 0;
    MSG msg;
    // A null window pulls messages for every window on the calling thread.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        ++count;
    }
    return count;
}

}  // namespace

struct DialogWindowProcedure {
    static LRESULT call(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        // Null until createWindow stores the dialog and after destroyWindow clears it, so messages
        // then do nothing dialog-specific.
        auto* dialog = reinterpret_cast<CModalDialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        switch (message) {
        case WM_CLOSE:
            // The caption's close button: the dialog ends as cancelled; its
            // loop destroys the window.
            if (dialog) dialog->endModal(dialog->getCancelResult());
            return 0;
        case WM_NCDESTROY:
            // A window destroyed by other means also clears window_, which ends the loop.
            if (dialog) dialog->window_ = nullptr;
            return 0;
        default: return DefWindowProcA(window, message, wparam, lparam);
        }
    }
};

CModalDialog::CModalDialog(const CRect& size, std::string title, CFrame* parent, void* owner)
    : title_(std::move(title)), frame_(new CFrame(CRect(0, 0, size.getWidth(), size.getHeight()))) {
    frame_->setBackgroundColor(CColor(47, 47, 47, 255));
    HWND parentWindow = parent ? static_cast<HWND>(parent->getSystemWindow()) : nullptr;
    RECT area;
    if (parent) {
        // Option menus of the dialog look like those of the frame under it.
        GenericOptionMenuTheme theme = parent->getPlatformFrame()->getGenericOptionMenuTheme();
        frame_->getPlatformFrame()->setupGenericOptionMenu(true, &theme);
    }
    // With a parent window, the dialog copies the parent's zoom and is owned by the parent's
    // top-level window.
    if (parentWindow && GetWindowRect(parentWindow, &area)) {
        frame_->setZoom(parent->getZoom());
        owner_ = top_level_of(parentWindow);
    } else if (owner && IsWindow(static_cast<HWND>(owner))) {
        owner_ = top_level_of(static_cast<HWND>(owner));
        GetWindowRect(static_cast<HWND>(owner_), &area);
    } else {
        // Without either window no area is recorded, and createWindow centres on the work area
        // instead.
        return;
    }
    ownerArea_ = CRect(area.left, area.top, area.right, area.bottom);
    hasOwnerArea_ = true;
}

CModalDialog::~CModalDialog() {
    destroyWindow();
    frame_->close();
    // The frame was created here with one reference, and this forget releases it.
    frame_->forget();
}

CModalDialog::LoopObserver CModalDialog::setLoopObserver(LoopObserver observer) {
    // Returns the previous observer so the caller can restore it.
    std::swap(loop_observer, observer);
    return observer;
}

CModalDialog* CModalDialog::running() { return innermost_dialog; }

bool CModalDialog::createWindow() {
    WNDCLASSA existing;
    if (!GetClassInfoA(hInstance, kDialogClassName, &existing)) {
        WNDCLASSA wc;
        wc.lpfnWndProc = &DialogWindowProcedure::call;
        wc.hInstance = hInstance;
        wc.lpszClassName = kDialogClassName;
        RegisterClassA(&wc);
    }
    // Same rounding as the frame's back buffer, so the client area matches it in pixels.
    const int width = std::max(1, static_cast<int>(std::ceil(frame_->getWidth() * frame_->getZoom() - 1e-9)));
    const int height = std::max(1, static_cast<int>(std::ceil(frame_->getHeight() * frame_->getZoom() - 1e-9)));
    RECT outer{0, 0, width, height};
    // Grows the client size to the outer size, including the caption.
    AdjustWindowRectEx(&outer, kDialogStyle, FALSE, 0);
    const int outerWidth = outer.right - outer.left;
    const int outerHeight = outer.bottom - outer.top;

    // Centred over the owner's frame, kept on the owner's monitor.
    MONITORINFO monitor;
    HMONITOR m = owner_ ? MonitorFromWindow(static_cast<HWND>(owner_), MONITOR_DEFAULTTOPRIMARY)
                        : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfoA(m, &monitor)) work = monitor.rcWork;
    const CRect over = hasOwnerArea_ ? ownerArea_ : CRect(work.left, work.top, work.right, work.bottom);
    // Example: an owner spanning 0 to 1000 with a window 400 wide gives x = 300.
    int x = static_cast<int>(over.left + (over.getWidth() - outerWidth) / 2);
    int y = static_cast<int>(over.top + (over.getHeight() - outerHeight) / 2);
    // Kept inside the work area; if the window is too big, the left and top edges win.
    x = std::max<int>(work.left, std::min<int>(x, work.right - outerWidth));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - outerHeight));

    HWND window = CreateWindowExA(0, kDialogClassName, title_.c_str(), kDialogStyle, x, y, outerWidth, outerHeight,
                                  static_cast<HWND>(owner_), nullptr, hInstance, nullptr);
    if (!window) return false;
    // The pointer is stored only after creation, so messages sent during creation see null.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window_ = window;
    if (!frame_->open(window)) {
        destroyWindow();
        return false;
    }
    ShowWindow(window, SW_SHOW);
    // Focus goes to the frame's own child window so its keys reach the frame.
    SetFocus(static_cast<HWND>(frame_->getSystemWindow()));
    return true;
}

void CModalDialog::destroyWindow() {
    HWND window = static_cast<HWND>(window_);
    window_ = nullptr;
    if (window && IsWindow(window)) {
        // The pointer is cleared first, so WM_CLOSE and WM_NCDESTROY no longer reach this dialog.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

std::int32_t CModalDialog::runModal() {
    // Runs once; a second call returns the cancel result at once.
    if (used_) return cancelResult_;
    used_ = true;
    // Starts at the cancel result, so closing without endModal counts as cancelled.
    result_ = cancelResult_;
    // Content may end the dialog from its handlers; it lives until the loop is done.
    SharedPointer<CModalDialog> self(this);
    HWND previousFocus = GetFocus();
    if (!createWindow()) return cancelResult_;
    running_ = true;
    HWND owner = static_cast<HWND>(owner_);
    // EnableWindow returns nonzero when the owner was already disabled; only an owner this call
    // disabled is enabled again.
    const bool ownerWasDisabled = owner && EnableWindow(owner, FALSE);
    // A press held in another window would take this dialog's mouse input.
    ReleaseCapture();
    outer_ = innermost_dialog;
    innermost_dialog = this;
    {
        ModalSession session(frame_);
        frame_->invalid();
        // Draws once before any message arrives.
        frame_->idle();
        while (running_ && window_) {
            const int dispatched = pump_messages();
            // Stops before idling once the dialog has ended.
            if (!running_ || !window_) break;
            frame_->idle();
            if (loop_observer) {
                LoopObserver observer = loop_observer;  // it may replace itself
                observer(*this);
            }
            // Sleeps only when no message arrived, so the loop does not spin.
            if (dispatched == 0) std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }
    // The session has ended by now, so the outer dialog becomes innermost again.
    innermost_dialog = outer_;
    running_ = false;
    if (owner && IsWindow(owner) && !ownerWasDisabled) EnableWindow(owner, TRUE);
    destroyWindow();
    if (previousFocus && IsWindow(previousFocus)) SetFocus(previousFocus);
    return result_;
}

void CModalDialog::endModal(std::int32_t result) {
    // Once ended, later calls are ignored, so the first result wins.
    if (!running_) return;
    result_ = result;
    running_ = false;
}

}  // namespace VSTGUI
