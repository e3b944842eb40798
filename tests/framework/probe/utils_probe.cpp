// A minimal plug-in module: it never calls the utilities itself, so the keys
// it leaves behind prove the load-time initialiser was linked in.
#include "framework/export.h"
#include "framework/module_instance.h"
#include "framework/window_class.h"
#include "platform/win32/module.h"

extern "C" LUMIVEX_EXPORT const char* probe_window_class_name()
{
    zt1::module_instance = zt1::win32::this_module();
    zt1::get_window_class("zt_icon");
    return zt1::window_class::get_class_name().c_str();
}
