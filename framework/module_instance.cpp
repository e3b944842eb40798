/*
 * Defines the module's instance handle, which starts out null.
 */
#include "framework/module_instance.h"

namespace zt1 {

HINSTANCE module_instance = nullptr;

}  // namespace zt1
