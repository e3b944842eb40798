#pragma once
// The module's one component, made when the module is loaded, and its
// Photoshop host object, attached at the first call that needs the component.
#include <memory>

#include "framework/icomponent_v1.h"

namespace zt1 {

class ps_host_interface;

// Null when the factory made none.
std::shared_ptr<icomponent_v1> ps_get_component();
// The component's host as the Photoshop host object; null when there is none.
ps_host_interface* ps_get_host_interface(icomponent_v1& component);

}  // namespace zt1
