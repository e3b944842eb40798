#pragma once
// The host application's main window, parent of the editor window.
#include "platform/win32/window_handle.h"

namespace zt1 {

// A visible, unowned top-level window of this process, searched anew on every
// call; null (after telling the user) when there is none.
HWND ofx_find_host_main_window();

}  // namespace zt1
