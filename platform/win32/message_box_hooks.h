#pragma once
// The calling thread's WH_CBT hooks, shared by the message boxes and the
// count tests check.
#include <vector>

#include "platform/win32/message_box.h"

namespace zt1::win32::detail {

struct cbt_hook {
    HHOOK handle;
    HOOKPROC procedure;
};

// The latest hook first.
std::vector<cbt_hook>& thread_cbt_hooks();

}  // namespace zt1::win32::detail
