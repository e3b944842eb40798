/*
 * Emulates Win32 message boxes and WH_CBT hooks. MessageBoxW builds a hidden box window with one
 * Button child per choice and lets the newest hook of the calling thread see it with
 * HCBT_ACTIVATE. It then reads the button labels back and passes the resulting request to the
 * scripted presenter, the installed drawer or the logging default. Hooks are kept in the calling
 * thread's list, newest first, and CallNextHookEx walks that list onward from a given handle.
 * set_message_box_drawer swaps the drawer under the same mutex that MessageBoxW reads it under.
 */
#include "platform/win32/message_box.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/win32/debug_output.h"
#include "platform/win32/message_box_hooks.h"
#include "platform/win32/test_switch_seams.h"
#include "platform/win32/text_conversion.h"
#include "platform/win32/threads.h"
#include "platform/win32/win_error.h"
#include "platform/win32/window_api.h"
#include "platform/win32/window_present.h"

namespace {

using hook = zt1::win32::detail::cbt_hook;

// Hook handles come from a per-thread counter that starts at 1, so a handle is never null.
thread_local std::uintptr_t next_hook_id = 1;

// The mutex guards the drawer between set_message_box_drawer and MessageBoxW.
struct drawer_state {
    std::mutex mutex;
    zt1::win32::message_box_presenter drawer;
};

drawer_state& drawer() {
    static drawer_state s;
    return s;
}

LRESULT box_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(window, message, wparam, lparam);
}

// Registers both "#32770" and "Button" with the one default procedure, once, on first use; the
// static initializer runs only once, even across threads.
const char* box_class() {
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = box_procedure;
        wc.lpszClassName = "#32770";
        RegisterClassA(&wc);
        wc.lpszClassName = "Button";
        RegisterClassA(&wc);
        return "#32770";
    }();
    return name;
}

std::string narrow(const WCHAR* text) {
    std::string out;
    if (text != nullptr) utf16_to_utf8(std::u16string(text, utf16_length(text)), out);
    return out;
}

// Reads the label back, so any relabelling by a hook shows up. length + 1 leaves room for the
// terminator, and the size then drops back to the text alone.
std::string window_text(HWND window) {
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Logs the caption, the text and the button labels to the debugger output.
int default_answer(const zt1::win32::message_box_request& request) {
    std::string log = "message box \"" + request.caption + "\": " + request.text + " [";
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        log += (i ? " | " : "") + request.buttons[i].label;
    }
    log += "]\n";
    OutputDebugStringA(log.c_str());
    // The safe choice: OK alone, else the second button (no, cancel).
    return request.buttons.size() == 1 ? request.buttons[0].id : request.buttons[1].id;
}

}  // namespace

HHOOK SetWindowsHookExW(int id, HOOKPROC procedure, HINSTANCE, DWORD thread_id) {
    auto& cbt_hooks = zt1::win32::detail::thread_cbt_hooks();
    // Only WH_CBT for the calling thread is accepted; a thread_id of 0 means the calling thread.
    if (id != WH_CBT || procedure == nullptr || (thread_id != 0 && thread_id != GetCurrentThreadId())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto handle = reinterpret_cast<HHOOK>(next_hook_id++);
    // The latest hook is called first.
    cbt_hooks.insert(cbt_hooks.begin(), hook{handle, procedure});
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK handle) {
    auto& cbt_hooks = zt1::win32::detail::thread_cbt_hooks();
    // Only hooks in the calling thread's list can be found and removed.
    auto it = std::find_if(cbt_hooks.begin(), cbt_hooks.end(), [&](const hook& h) { return h.handle == handle; });
    if (it == cbt_hooks.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    cbt_hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK handle, int code, WPARAM wparam, LPARAM lparam) {
    const auto& cbt_hooks = zt1::win32::detail::thread_cbt_hooks();
    auto it = std::find_if(cbt_hooks.begin(), cbt_hooks.end(), [&](const hook& h) { return h.handle == handle; });
    // Returns 0 for an unknown handle or for the last hook; otherwise it calls the hook after this
    // one, which was installed before it.
    if (it == cbt_hooks.end() || ++it == cbt_hooks.end()) return 0;
    return it->procedure(code, wparam, lparam);
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    std::u16string wide_text;
    std::u16string wide_caption;
    utf8_to_utf16(text != nullptr ? text : "", wide_text);
    utf8_to_utf16(caption != nullptr ? caption : "", wide_caption);
    // Null texts become empty strings; both are converted to UTF-16 and passed on.
    return MessageBoxW(owner, wide_text.c_str(), wide_caption.c_str(), type);
}

int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type) {
    zt1::win32::message_box_request request;
    request.owner = owner;
    request.caption = narrow(caption);
    request.text = narrow(text);
    request.type = type;

    HWND box = CreateWindowExA(0, box_class(), request.caption.c_str(), WS_POPUP | WS_CAPTION, 0, 0, 1, 1, owner,
                               nullptr, nullptr, nullptr);
    // Returns 0 when the box window cannot be created.
    if (box == nullptr) return 0;
    struct button_spec {
        int id;
        const char* label;
    };
    std::vector<button_spec> specs;
    // The low four bits of type select the buttons; any other value gets OK alone.
    switch (type & 0x0F) {
    case MB_YESNO: specs = {{IDYES, "Yes"}, {IDNO, "No"}}; break;
    case MB_OKCANCEL: specs = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}; break;
    default: specs = {{IDOK, "OK"}}; break;
    }
    for (const auto& spec : specs) {
        CreateWindowExA(0, "Button", spec.label, WS_CHILD, 0, 0, 1, 1, box,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(spec.id)), nullptr, nullptr);
    }
    // The hooks see the box before it is shown, as with HCBT_ACTIVATE.
    if (const auto& cbt_hooks = zt1::win32::detail::thread_cbt_hooks(); !cbt_hooks.empty()) {
        // Only the newest hook is called; later ones are reached through CallNextHookEx, which
        // searches the live list. The procedure is taken from a copy, which stays intact even if
        // the hook unhooks itself during the call.
        const std::vector<hook> hooks = cbt_hooks;
        hooks.front().procedure(HCBT_ACTIVATE, reinterpret_cast<WPARAM>(box), 0);
    }
    for (const auto& spec : specs) {
        request.buttons.push_back({spec.id, window_text(GetDlgItem(box, spec.id))});
    }
    zt1::win32::message_box_presenter show = zt1::win32::detail::scripted_message_box_presenter();
    if (!show) {
        auto& d = drawer();
        std::lock_guard lock(d.mutex);
        // The drawer is copied under the lock and called after the lock is released; without a
        // display it is not used.
        show = zt1::win32::has_display() ? d.drawer : nullptr;
    }
    const int answer = show ? show(request) : default_answer(request);
    DestroyWindow(box);
    const bool known =
        std::any_of(request.buttons.begin(), request.buttons.end(), [&](const auto& b) { return b.id == answer; });
    // An answer that matches no button's id becomes 0.
    return known ? answer : 0;
}

namespace zt1::win32 {

message_box_presenter set_message_box_drawer(message_box_presenter next) {
    auto& d = drawer();
    std::lock_guard lock(d.mutex);
    // The swap leaves the old drawer in next, which is returned.
    std::swap(d.drawer, next);
    return next;
}

}  // namespace zt1::win32
