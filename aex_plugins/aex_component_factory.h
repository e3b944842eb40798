#pragma once
// The factory every plug-in module exports: the product component (or, in
// the adapter's own tests, a test component) as a plain new object.
#include <memory>

#include "framework/icomponent_v1.h"

extern "C" zt1::icomponent_v1* create_ccomponent();

namespace zt1 {

// create_ccomponent under a shared pointer at once; empty when the factory
// gives nothing or throws.
std::shared_ptr<icomponent_v1> aex_make_component();

}  // namespace zt1
