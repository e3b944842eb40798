// The factory of the adapter's test module, in place of the product's.
#include "aex_plugins/aex_component_factory.h"
#include "framework/export.h"
#include "tests/aex_plugins/aex_test_component.h"

namespace zt1 {

icomponent_v1* aex_create_component() { return new aex_testing::aex_test_component(); }

}  // namespace zt1

// Exported as the product module exports the effect's.
extern "C" LUMIVEX_EXPORT zt1::icomponent_v1* create_ccomponent() { return zt1::aex_create_component(); }
