#include "framework/get_utils.h"

#include "framework/build_constants.h"
#include "framework/cutils_win32.h"

namespace zt1 {

namespace {

// Built by the module's static initialiser (init_utils): the two per-user
// keys exist before any entry point runs. The product key name is a constant
// initialised string, so it is ready before any dynamic initialiser.
cutils_win32 utils_instance(build::maker_name, build::product_key_name);

}  // namespace

iutils* get_utils() { return &utils_instance; }

}  // namespace zt1

// Static libraries only contribute the objects something refers to. Every
// plug-in module is linked with -Wl,--undefined=lumivex_link_utils
// (lumivex_plugin_module), which pulls this object, and with it the
// initialiser above, into the module even if none of its code calls
// get_utils.
extern "C" void lumivex_link_utils() {}
