#pragma once
// Addresses recorded in place of starting xdg-open. The layer only asks; the
// switch that turns recording on lives in the test-only library.
#include <mutex>
#include <string>
#include <vector>

namespace zt1::win32::detail {

struct shell_recording {
    bool record_only = false;
    std::vector<std::string> recorded;
};

// The shell's own mutex, held around every use of the recording.
std::mutex& shell_mutex();
shell_recording& shell_recording_state();

}  // namespace zt1::win32::detail
