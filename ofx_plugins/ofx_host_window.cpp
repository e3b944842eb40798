#include "ofx_plugins/ofx_host_window.h"

#include "ofx_plugins/ofx_debug_line.h"

namespace zt1 {

// The window layer offers no enumeration of top-level windows yet, so no host
// window is ever found and the editor does not open.
HWND ofx_find_host_main_window()
{
    ofx_debug_line("Host main window not found!");
    return nullptr;
}

}  // namespace zt1
