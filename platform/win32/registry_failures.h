#pragma once
// Failures injected into the registry's saves. The layer only asks for them;
// the switch that sets them lives in the test-only library.
#include <mutex>

#include "platform/win32/win_types.h"

namespace zt1::win32::detail {

struct registry_failures {
    DWORD error = 0;
    int count = 0;  // saves still to fail
};

// The registry's own mutex, held around every use of the failures.
std::mutex& registry_mutex();
registry_failures& injected_registry_failures();

}  // namespace zt1::win32::detail
