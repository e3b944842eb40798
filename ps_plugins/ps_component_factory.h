#pragma once
// The effect's exported factory. The module links exactly one definition:
// the product's effect, or a test component in the tests.
#include "framework/icomponent_v1.h"

// A new component for the caller to put under a shared pointer at once.
extern "C" zt1::icomponent_v1* create_ccomponent();
