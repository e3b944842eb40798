// The factory of the adapter's test module, in place of the product's.
#include "aex_plugins/aex_component_factory.h"
#include "aex_plugins/aex_test_component.h"
#include "framework/export.h"

extern "C" LUMIVEX_EXPORT zt1::icomponent_v1* create_ccomponent()
{
    return new zt1::aex_testing::aex_test_component();
}
