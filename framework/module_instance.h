#pragma once
#include "platform/win32/win_types.h"

namespace zt1 {

// The plug-in module's instance handle: null at load, set by the host adapter
// before any editor opens (on Linux the module's load base, see
// zt1::win32::this_module()). The window class and load_resource use it.
extern HINSTANCE module_instance;

}  // namespace zt1
