#include "platform/win32/shell.h"
#include "platform/win32/shell_recording.h"

namespace zt1::win32::test {

void set_shell_record_only(bool record_only) {
    std::lock_guard lock(detail::shell_mutex());
    detail::shell_recording_state().record_only = record_only;
}

std::vector<std::string> recorded_shell_opens() {
    std::lock_guard lock(detail::shell_mutex());
    return detail::shell_recording_state().recorded;
}

}  // namespace zt1::win32::test
