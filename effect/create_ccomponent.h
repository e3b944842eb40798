#pragma once
#include "effect/lumivex.h"

// The one way components are made, exported under this plain name from every
// plug-in; the caller puts the result under a shared pointer at once.
extern "C" zt1::lumivex* create_ccomponent();
