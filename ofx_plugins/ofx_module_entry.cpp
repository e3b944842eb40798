// What a Windows build does at process attach, run by the loader as soon as the
// module is mapped.
#include <unistd.h>

#include "framework/module_instance.h"
#include "ofx_plugins/ofx_globals.h"
#include "platform/win32/module.h"

namespace {

__attribute__((constructor)) void ofx_module_entry()
{
    zt1::ofx_process_id = static_cast<std::uint32_t>(getpid());
    zt1::module_instance = zt1::win32::this_module();
}

}  // namespace
