// Lumivex.ofx's component: the effect.
#include "effect/create_ccomponent.h"
#include "ofx_plugins/ofx_component_factory.h"

namespace zt1 {

icomponent_v1* ofx_create_component() { return create_ccomponent(); }

}  // namespace zt1
