#pragma once
#include "framework/iutils.h"

namespace zt1 {

// The module's one utilities instance, built at load; never null.
iutils* get_utils();

}  // namespace zt1

// Referenced by every plug-in module's link (see lumivex_plugin_module), so
// that the object holding the instance, and with it the static initialiser
// that creates the two per-user keys at load, is always linked in.
extern "C" void lumivex_link_utils();
