#pragma once
// The editor dialog that Start opens when Photoshop asked for the settings,
// and the About box.
#include "platform/pssdk/ps_filter_record.h"

namespace zt1 {

struct ps_call_context;

void ps_do_dialog(ps_call_context& context);
void ps_about(AboutRecord& record);

}  // namespace zt1
