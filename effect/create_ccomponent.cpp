/*
 * Exports the C-linkage factory that hands the caller a new component.
 */
#include "effect/create_ccomponent.h"

#include "framework/export.h"

extern "C" LUMIVEX_EXPORT zt1::lumivex* create_ccomponent() { return new zt1::lumivex(); }
