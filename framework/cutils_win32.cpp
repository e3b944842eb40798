/*
 * Windows helpers gathered behind one object: per-user registry values under a vendor-wide key and
 * a product key, opened at construction and closed at destruction. It also handles message boxes
 * with relabelled Yes and No buttons, embedded resources, URLs, folders, screen size and interface
 * scale. Registry reads follow a query-size, resize, read sequence and check the stored type, and
 * failures are written to the debugger output. Custom button labels travel through file-scope
 * strings and a one-shot CBT hook guarded by a mutex.
 */
#include "framework/cutils_win32.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "framework/build_constants.h"
#include "framework/module_instance.h"
#include "platform/win32/windows.h"

namespace zt1 {

namespace {

constexpr REGSAM key_access = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;  // 0x2001F
constexpr std::size_t url_buffer = 1024;                                      // characters, terminator included
constexpr std::size_t path_buffer = 261;                                      // 260 and the terminator

// Opens the key under HKEY_CURRENT_USER, creating it if absent, with read, create-subkey and
// set-value rights; returns null on failure.
HKEY open_key(const std::string& path)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, key_access, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return nullptr;
    }
    return key;
}

// Logs the system text for code. With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the
// text, hence the LocalFree. If no text is found, the raw code and FormatMessage's own error are
// logged instead.
void report(const std::string& operation, DWORD code)
{
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, LANG_NEUTRAL_USER_DEFAULT, reinterpret_cast<char*>(&text), 0, nullptr);
    if (length != 0 && text != nullptr) {
        OutputDebugStringA(fmt::format("{0} failed: {1}", operation, text).c_str());
        LocalFree(text);
    } else {
        OutputDebugStringA(fmt::format("{0} failed: error=0x{1:08x}. FormatMessage failed with {2}.\n", operation, code,
                                       GetLastError())
                               .c_str());
    }
}

bool set_value(HKEY key, const std::string& name, DWORD type, const BYTE* data, DWORD size,
               const std::string& operation)
{
    // An empty name would address the key's default value, so it is refused.
    if (name.empty()) return false;
    const LSTATUS status = RegSetValueExA(key, name.c_str(), 0, type, data, size);
    if (status != ERROR_SUCCESS) {
        // operation ends in a space, so the name is appended to it for the log line.
        report(operation + name, static_cast<DWORD>(status));
        return false;
    }
    return true;
}

bool delete_value_in(HKEY key, const std::string& name)
{
    if (name.empty()) return false;
    const LSTATUS status = RegDeleteValueA(key, name.c_str());
    if (status != ERROR_SUCCESS) {
        report("delete value " + name, static_cast<DWORD>(status));
        return false;
    }
    return true;
}

// Reads a value of the required type into out (bytes or chars).
template <typename Container>
bool get_value(HKEY key, const std::string& name, DWORD required_type, Container& out)
{
    out.clear();
    if (name.empty()) return false;
    DWORD type = 0;
    DWORD size = 0;
    // The first call passes no buffer and only learns the type and size.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    if (type != required_type) {
        OutputDebugStringA(
            fmt::format("wrong type or empty value for {}, type={}, size={}.\n", name, type, size).c_str());
        return false;
    }
    out.resize(size);
    // An empty value succeeds with out left empty, skipping the second read.
    if (size == 0) return true;
    const LSTATUS status =
        RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(out.data()), &size);
    if (status != ERROR_SUCCESS) {
        report("get value data for key " + name, static_cast<DWORD>(status));
        out.clear();
        return false;
    }
    // The second read reports the bytes actually copied, which may be fewer than first reported.
    out.resize(size);
    return true;
}

// A string comes back without the terminating zero(s) that set_string
// stores, so that a round trip returns what was written.
bool get_string_value(HKEY key, const std::string& name, std::string& out)
{
    if (!get_value(key, name, REG_SZ, out)) return false;
    while (!out.empty() && out.back() == '\0') out.pop_back();
    return true;
}

bool set_string_value(HKEY key, const std::string& name, const std::string& value)
{
    // size + 1 stores the terminating zero along with the text.
    return set_value(key, name, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1), "set string key ");
}

bool set_binary_value(HKEY key, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    return set_value(key, name, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()), "set bytes key ");
}

// The two labels of the current box and the hook that puts them on its
// buttons; boxes with custom labels are shown one at a time.
std::mutex label_mutex;
std::u16string label_yes;
std::u16string label_no;
// Non-null only between installing the hook and either its first activation or the cleanup in
// message_box.
HHOOK label_hook = nullptr;

LRESULT relabel_hook(int code, WPARAM wparam, LPARAM lparam)
{
    // HCBT_ACTIVATE arrives when the box is about to be activated, after its buttons exist. The
    // hook removes itself here so later windows of the thread are left alone.
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wparam);
        HWND yes = GetDlgItem(box, IDYES);
        HWND no = GetDlgItem(box, IDNO);
        if (yes != nullptr && no != nullptr) {
            SetWindowTextW(yes, label_yes.c_str());
            SetWindowTextW(no, label_no.c_str());
        }
        HHOOK hook = label_hook;
        label_hook = nullptr;
        UnhookWindowsHookEx(hook);
        return 0;
    }
    return CallNextHookEx(label_hook, code, wparam, lparam);
}

}  // namespace

cutils_win32::cutils_win32(const std::string& vendor, const std::string& product)
{
    // Either key may stay null if it cannot be opened; the destructor closes only the keys that
    // opened.
    vendor_key_ = open_key("SOFTWARE\\" + vendor + "\\OrganizationDefaults");
    product_key_ = open_key("SOFTWARE\\" + vendor + "\\" + product);
}

cutils_win32::~cutils_win32()
{
    if (vendor_key_ != nullptr) RegCloseKey(vendor_key_);
    if (product_key_ != nullptr) RegCloseKey(product_key_);
}

bool cutils_win32::set_binary(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    return set_binary_value(product_key_, name, bytes);
}

bool cutils_win32::get_binary(const std::string& name, std::vector<std::uint8_t>& out)
{
    return get_value(product_key_, name, REG_BINARY, out);
}

bool cutils_win32::delete_value(const std::string& name) { return delete_value_in(product_key_, name); }

bool cutils_win32::set_string(const std::string& name, const std::string& value)
{
    return set_string_value(product_key_, name, value);
}

bool cutils_win32::get_string(const std::string& name, std::string& out)
{
    return get_string_value(product_key_, name, out);
}

bool cutils_win32::set_vendor_binary(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    return set_binary_value(vendor_key_, name, bytes);
}

bool cutils_win32::get_vendor_binary(const std::string& name, std::vector<std::uint8_t>& out)
{
    return get_value(vendor_key_, name, REG_BINARY, out);
}

bool cutils_win32::delete_vendor_value(const std::string& name) { return delete_value_in(vendor_key_, name); }

bool cutils_win32::set_vendor_uint32(const std::string& name, std::uint32_t value)
{
    return set_value(vendor_key_, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4, "set vendor uint32 key ");
}

bool cutils_win32::get_vendor_uint32(const std::string& name, std::uint32_t& out)
{
    if (name.empty()) return false;
    DWORD size = 0;
    // The first query only measures the stored value.
    if (RegQueryValueExA(vendor_key_, name.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return false;
    // Only a value of exactly four bytes is a uint32; anything else would be
    // read past or short of out.
    if (size != 4) return false;
    std::uint32_t value = 0;
    const LSTATUS status =
        RegQueryValueExA(vendor_key_, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    if (status != ERROR_SUCCESS) {
        report("get value data for key " + name, static_cast<DWORD>(status));
        return false;
    }
    out = value;
    return true;
}

bool cutils_win32::set_vendor_string(const std::string& name, const std::string& value)
{
    return set_string_value(vendor_key_, name, value);
}

bool cutils_win32::get_vendor_string(const std::string& name, std::string& out)
{
    return get_string_value(vendor_key_, name, out);
}

bool cutils_win32::message_box(HWND parent, const std::string& caption, const std::string& text,
                               const std::string& button1, const std::string& button2)
{
    // Only a lone "OK" with no second label gives a plain one-button box. Any other pair goes
    // through the relabelling hook, where button1 takes the Yes slot and button2 the No slot.
    const bool one_button = button2.empty() && button1 == "OK";
    // A question that cannot be asked has not been agreed to.
    const bool not_shown = one_button;
    std::u16string wide_caption, wide_text;
    if (!utf8_to_utf16(caption, wide_caption) || !utf8_to_utf16(text, wide_text)) return not_shown;
    if (one_button) {
        MessageBoxW(parent, wide_text.c_str(), wide_caption.c_str(), MB_ICONWARNING);
        return true;
    }
    // The lock keeps another thread from overwriting the labels or the hook handle, and it is held
    // for the whole time the modal box is shown.
    std::lock_guard lock(label_mutex);
    if (!utf8_to_utf16(button1, label_yes) || !utf8_to_utf16(button2, label_no)) return not_shown;
    // A CBT hook on the calling thread only, so only this thread's next activated window is
    // relabelled.
    label_hook = SetWindowsHookExW(WH_CBT, relabel_hook, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(parent, wide_text.c_str(), wide_caption.c_str(), MB_ICONWARNING | MB_YESNO);
    // A box that failed before it was activated leaves the hook behind; it
    // must not relabel the next box of this thread.
    if (label_hook != nullptr) {
        UnhookWindowsHookEx(label_hook);
        label_hook = nullptr;
    }
    // Only the first button's answer returns true.
    return answer == IDYES;
}

bool cutils_win32::message_box_ok(HWND parent, const std::string& caption, const std::string& text,
                                  const std::string& button2)
{
    return message_box(parent, caption, text, "OK", button2);
}

bool cutils_win32::load_resource(const std::string& name, std::vector<std::uint8_t>& out)
{
    out.clear();
    // Looks up raw data (RT_RCDATA) in this module, not in the host executable.
    HRSRC found = FindResourceA(module_instance, name.c_str(), RT_RCDATA);
    if (found == nullptr) return false;
    HGLOBAL loaded = LoadResource(module_instance, found);
    if (loaded == nullptr) return false;
    const DWORD size = SizeofResource(module_instance, found);
    const void* data = LockResource(loaded);
    // A resource of size 0 still returns true, with out left empty.
    if (size > 0 && data != nullptr) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.assign(bytes, bytes + size);
    }
    FreeResource(loaded);
    return true;
}

void cutils_win32::open_url(const std::string& url)
{
    if (url.empty()) return;
    std::u16string wide;
    // URLs that need more than 1024 UTF-16 units including the terminator are dropped without
    // notice, as are ones that do not convert.
    if (!utf8_to_utf16(url, wide) || wide.size() + 1 > url_buffer) return;
    ShellExecuteW(nullptr, u"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool cutils_win32::is_main_thread()
{
    // Initialised on the first call, so the main thread is whichever thread first calls this.
    static const DWORD main_thread = GetCurrentThreadId();
    return GetCurrentThreadId() == main_thread;
}

bool cutils_win32::create_directory(const std::string& path)
{
    if (path.empty()) return false;
    std::u16string wide;
    // The UTF-8 path is measured in UTF-16 units against the 260-character limit before the folder
    // is created; an existing folder gives false.
    if (!utf8_to_utf16(path, wide) || wide.size() + 1 > path_buffer) return false;
    return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
}

const std::string& cutils_win32::get_path_separator()
{
    static const std::string separator = "/";
    return separator;
}

void cutils_win32::get_screen_size(HWND window, int& width, int& height)
{
    if (window != nullptr) {
        MONITORINFO info;
        // MONITOR_DEFAULTTOPRIMARY ensures a monitor even for an off-screen window. The size is
        // the full monitor rectangle, taskbar included.
        if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info)) {
            width = info.rcMonitor.right - info.rcMonitor.left;
            height = info.rcMonitor.bottom - info.rcMonitor.top;
            return;
        }
    }
    // Without a window, or if the monitor query fails, the primary screen's size is used.
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
}

std::string cutils_win32::get_appdata_folder()
{
    std::string base;
    // APPDATA wins when it is set and non-empty. It is used as it is, so only the fallback bases
    // are created.
    if (const char* appdata = std::getenv("APPDATA"); appdata != nullptr && appdata[0] != '\0') {
        base = appdata;
    } else {
        // Linux has no APPDATA: the per-user data folder of the XDG rules.
        if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
            base = data;
        } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
            base = std::string(home) + "/.local/share";
        } else {
            return {};  // no folder; never the root or the current folder
        }
        std::error_code ignored;
        std::filesystem::create_directories(base, ignored);
    }
    const std::string folder = base + get_path_separator() + build::maker_name;
    // The result of creating the maker folder is not checked, so an existing folder is returned as
    // well.
    create_directory(folder);
    return folder;
}

bool cutils_win32::list_folder(const std::string& path, std::vector<std::string>* folders,
                               std::vector<std::string>* files, bool with_path)
{
    if (path.empty() || (folders == nullptr && files == nullptr)) return false;
    if (folders != nullptr) folders->clear();
    if (files != nullptr) files->clear();
    const std::string& separator = get_path_separator();
    WIN32_FIND_DATAA data;
    // The *.* pattern matches every entry, including the . and .. folders, which are listed like
    // any other folder.
    HANDLE find = FindFirstFileA((path + separator + "*.*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    do {
        std::vector<std::string>* list = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? folders : files;
        // Entries of a kind whose list is null are skipped.
        if (list == nullptr) continue;
        list->push_back(with_path ? path + separator + data.cFileName : std::string(data.cFileName));
    } while (FindNextFileA(find, &data));
    // The error is read before FindClose, which could overwrite it. Only ERROR_NO_MORE_FILES means
    // the whole folder was read.
    const DWORD error = GetLastError();
    FindClose(find);
    return error == ERROR_NO_MORE_FILES;
}

double cutils_win32::get_ui_scale()
{
    // A process not marked DPI aware gets 1.0, whatever the screen's DPI.
    if (!IsProcessDPIAware()) return 1.0;
    HDC dc = GetDC(nullptr);
    if (dc == nullptr) return 1.0;
    const int x = GetDeviceCaps(dc, LOGPIXELSX);
    const int y = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return ui_scale_for_dpi(x, y);
}

double ui_scale_for_dpi(int dpi_x, int dpi_y)
{
    // s averages both axes against 96 DPI, the 100% setting.
    const double s = (dpi_x + dpi_y) * 0.5 / 96;
    // Up to 2 the scale rounds up to 1, 1.25, 1.5 or 2: 120 by 144 DPI gives an s of 1.375 and a
    // scale of 1.5.
    if (s <= 1) return 1.0;
    if (s <= 1.25) return 1.25;
    if (s <= 1.5) return 1.5;
    if (s <= 2) return 2.0;
    // Above 2 it rounds down to a quarter: 240 DPI gives 2.5, and 250 DPI gives an s of 2.60 and a
    // scale of 2.5.
    return std::floor(4 * s) * 0.25;
}

}  // namespace zt1
