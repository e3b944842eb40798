// Lumivex.aex's component: the effect.
#include "aex_plugins/aex_component_factory.h"
#include "effect/create_ccomponent.h"

namespace zt1 {

icomponent_v1* aex_create_component() { return create_ccomponent(); }

}  // namespace zt1
