/*
 * Keeps one list of hooks per thread, created on that thread's first call.
 */
#include "platform/win32/message_box_hooks.h"

namespace zt1::win32::detail {

std::vector<cbt_hook>& thread_cbt_hooks() {
    thread_local std::vector<cbt_hook> hooks;
    return hooks;
}

}  // namespace zt1::win32::detail
