// Registry saves that fail as a test asks.
#include <mutex>

#include "platform/win32/registry.h"
#include "platform/win32/test_switch_seams.h"

namespace zt1::win32 {

namespace {

struct registry_failures {
    std::mutex mutex;
    DWORD error = 0;
    int count = 0;  // saves still to fail
};

registry_failures& failures() {
    static registry_failures f;
    return f;
}

}  // namespace

namespace test {

void fail_registry_writes(DWORD error, int count) {
    registry_failures& f = failures();
    std::lock_guard lock(f.mutex);
    f.error = error;
    f.count = count;
}

}  // namespace test

namespace detail {

bool take_registry_failure(DWORD& error) {
    registry_failures& f = failures();
    std::lock_guard lock(f.mutex);
    if (f.count <= 0) return false;
    --f.count;
    error = f.error;
    return true;
}

}  // namespace detail
}  // namespace zt1::win32
