#pragma once
// Where the module's components come from. The adapter sees only
// icomponent_v1; each module links one definition of ofx_create_component:
// the product's (the effect's create_ccomponent) or, in the tests, a test
// component's.
#include "framework/icomponent_v1.h"

namespace zt1 {

// A new component for the caller to put under a shared pointer at once.
icomponent_v1* ofx_create_component();

}  // namespace zt1
