// Addresses recorded in place of starting xdg-open, as a test asks.
#include <mutex>

#include "platform/win32/shell.h"
#include "platform/win32/test_switch_seams.h"

namespace zt1::win32 {

namespace {

struct shell_recording {
    std::mutex mutex;
    bool record_only = false;
    // Every address handed to record_shell_open while record_only is on, in call order; nothing
    // shown here clears it.
    std::vector<std::string> recorded;
};

shell_recording& recording() {
    static shell_recording r;
    return r;
}

}  // namespace

namespace test {

void set_shell_record_only(bool record_only) {
    shell_recording& r = recording();
    std::lock_guard lock(r.mutex);
    r.record_only = record_only;
}

std::vector<std::string> recorded_shell_opens() {
    shell_recording& r = recording();
    std::lock_guard lock(r.mutex);
    // Returns a copy taken under the lock, so a test can read it while other threads keep
    // recording.
    return r.recorded;
}

}  // namespace test

namespace detail {

bool record_shell_open(const std::string& url) {
    shell_recording& r = recording();
    std::lock_guard lock(r.mutex);
    // Returning false tells ShellExecuteW to go on and start xdg-open.
    if (!r.record_only) return false;
    r.recorded.push_back(url);
    return true;
}

}  // namespace detail
}  // namespace zt1::win32
