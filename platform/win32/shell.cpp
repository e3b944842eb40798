/*
 * Implements ShellExecuteW for web addresses only. The verb and file are converted from UTF-16 and
 * checked, and a served address is either recorded for a test or handed to xdg-open, started with
 * posix_spawnp. Started launchers are kept in shell_state's list and reaped without blocking on
 * each later call and at exit, so they do not linger as zombies. The state's mutex is held from
 * reaping through spawning, so the child list changes only under it.
 */
#include "platform/win32/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/debug_output.h"
#include "platform/win32/test_switch_seams.h"
#include "platform/win32/text_conversion.h"

extern char** environ;

namespace {

struct shell_state {
    std::mutex mutex;
    std::vector<pid_t> children;

    // Reaps launcher processes that have ended; xdg-open hands the address to
    // the desktop and exits at once.
    void reap() {
        for (auto it = children.begin(); it != children.end();) {
            int status = 0;
            // waitpid gives the pid once the child has ended and -1 if it cannot be waited on;
            // both drop the entry, while 0 means it is still running.
            if (::waitpid(*it, &status, WNOHANG) != 0) {
                it = children.erase(it);
            } else {
                ++it;
            }
        }
    }

    ~shell_state() { reap(); }
};

shell_state& state() {
    static shell_state s;
    return s;
}

bool served_address(const std::string& url) {
    auto starts = [&](const char* prefix) {
        const std::string p(prefix);
        if (url.size() <= p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != p[i]) return false;
        }
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // Control characters never belong in an address handed to another program.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

HINSTANCE result(std::uintptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

}  // namespace

HINSTANCE ShellExecuteW(HWND, const WCHAR* verb, const WCHAR* file, const WCHAR*, const WCHAR*, int) {
    std::string verb_text, url;
    if (file == nullptr || !utf16_to_utf8(std::u16string(file, utf16_length(file)), url)) return result(2);
    if (verb != nullptr) {
        if (!utf16_to_utf8(std::u16string(verb, utf16_length(verb)), verb_text)) return result(2);
        // A null or empty verb counts as "open".
        if (!verb_text.empty() && verb_text != "open") return result(2);
    }
    if (!served_address(url)) return result(2);
    shell_state& s = state();
    std::lock_guard lock(s.mutex);
    s.reap();
    // Recording reports success without starting anything.
    if (zt1::win32::detail::record_shell_open(url)) return result(42);
    std::string program = "xdg-open";
    // argv points into program and url, which outlive the spawn call.
    std::vector<char*> argv{program.data(), url.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        OutputDebugStringA("xdg-open could not be started.\n");
        return result(31);
    }
    s.children.push_back(pid);
    return result(42);
}
