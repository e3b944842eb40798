#include "ofx_plugins/ofx_run_gui.h"

#include "ofx_plugins/ofx_debug_line.h"

namespace zt1 {

// The editor window and its preview worker are not built yet: the request is
// acknowledged and the render goes on as after a closed editor.
void ofx_run_gui(OfxPropertySetHandle, OfxPropertySetHandle, const std::shared_ptr<icomponent_v1>&)
{
    ofx_debug_line("No editor in this build.");
}

}  // namespace zt1
