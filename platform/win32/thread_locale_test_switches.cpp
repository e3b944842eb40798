// A thread's locale set by a test in place of the environment's.
#include "platform/win32/test_switch_seams.h"
#include "platform/win32/threads.h"

namespace zt1::win32 {

namespace {

thread_local LCID locale_override = 0;

}  // namespace

void set_thread_locale_override(LCID locale) { locale_override = locale; }

namespace detail {

bool thread_locale_override(LCID& locale) {
    if (locale_override == 0) return false;
    locale = locale_override;
    return true;
}

}  // namespace detail
}  // namespace zt1::win32
