/*
 * Defines the kit's module handle, null until the plug-in sets it.
 */
#include "platform/vstgui/instance_handle.h"

namespace VSTGUI {

HINSTANCE hInstance = nullptr;

}  // namespace VSTGUI
