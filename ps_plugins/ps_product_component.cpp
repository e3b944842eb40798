// The product filter's component: the effect.
#include "effect/create_ccomponent.h"
#include "ps_plugins/ps_component_factory.h"

namespace zt1 {

icomponent_v1* ps_create_component() { return create_ccomponent(); }

}  // namespace zt1
