#pragma once
#include "platform/vstgui/instance_handle.h"
#include "platform/win32/win_types.h"

namespace zt1 {

// The plug-in module's instance handle, kept in the UI kit's global instance
// handle: null at load, set by the host adapter before any editor opens (on
// Linux the module's load base, see zt1::win32::this_module()). The window
// class, load_resource and the kit's pictures use it.
inline HINSTANCE& module_instance = VSTGUI::hInstance;

}  // namespace zt1
