/* The OpenFX declarations must stay plain C: this file only has to compile. */
#include "platform/ofx/ofx_core.h"
#include "platform/ofx/ofx_image_effect.h"
#include "platform/ofx/ofx_interact.h"
#include "platform/ofx/ofx_memory.h"
#include "platform/ofx/ofx_message.h"
#include "platform/ofx/ofx_multithread.h"
#include "platform/ofx/ofx_param.h"
#include "platform/ofx/ofx_property.h"

/* Seen from C, the slot counts are what the standard's hosts fill in. */
typedef char property_suite_has_18_slots[sizeof(OfxPropertySuiteV1) == 18 * sizeof(void*) ? 1 : -1];
typedef char image_effect_suite_has_13_slots[sizeof(OfxImageEffectSuiteV1) == 13 * sizeof(void*) ? 1 : -1];
typedef char parameter_suite_has_18_slots[sizeof(OfxParameterSuiteV1) == 18 * sizeof(void*) ? 1 : -1];

int lumivex_ofx_declarations_c_status_ok(void) { return kOfxStatOK; }
