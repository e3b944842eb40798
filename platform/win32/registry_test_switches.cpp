#include "platform/win32/registry.h"
#include "platform/win32/registry_failures.h"

namespace zt1::win32::test {

void fail_registry_writes(DWORD error, int count) {
    std::lock_guard lock(detail::registry_mutex());
    detail::injected_registry_failures() = {error, count};
}

}  // namespace zt1::win32::test
