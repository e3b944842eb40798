#pragma once
// Thread ids and the thread locale.
#include "platform/win32/win_types.h"

// The kernel's id of the calling thread; never 0 and never 0xFFFFFFFF.
DWORD GetCurrentThreadId();

// The calling thread's locale as a Windows LCID (primary language in the low
// 10 bits: 7 German, 9 English, ...), from LC_ALL, LC_MESSAGES or LANG (the
// first that is set and not empty; "C", "POSIX" and unknown languages give
// English, 0x0409), unless a test program overrides it for the thread.
LCID GetThreadLocale();

namespace zt1::win32 {
// Test programs only (thread_locale_test_switches.cpp): overrides the calling
// thread's locale (0: back to the environment's).
void set_thread_locale_override(LCID locale);
// The LCID for a POSIX locale name such as "de_AT.UTF-8".
LCID lcid_from_locale_name(const char* name);
}  // namespace zt1::win32
