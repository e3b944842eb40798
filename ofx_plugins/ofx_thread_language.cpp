/*
 * Keeps the low ten bits of the thread's locale id, its primary language.
 */
#include "ofx_plugins/ofx_thread_language.h"

#include "platform/win32/threads.h"

namespace zt1 {

int ofx_thread_primary_language()
{
    return static_cast<int>(GetThreadLocale() & 0x3ff);
}

}  // namespace zt1
