#include "ps_plugins/ps_dialog.h"

namespace zt1 {

// The editor window is not wired into the Photoshop build yet: Start then
// filters at once with the stored and recorded settings.
void ps_do_dialog(ps_call_context&) {}

void ps_about(AboutRecord&) {}

}  // namespace zt1
