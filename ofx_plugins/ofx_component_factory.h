#pragma once
// The factory of the component the module carries, exported under its plain
// name; the component's library defines it. The adapter sees only icomponent_v1.
#include "framework/icomponent_v1.h"

extern "C" zt1::icomponent_v1* create_ccomponent();
