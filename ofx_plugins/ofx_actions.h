#pragma once
// The handlers of the OpenFX actions, each returning the action's status.
// The main entry dispatches to them inside one catch-all.
#include "platform/ofx/ofx_core.h"
#include "platform/ofx/ofx_image_effect.h"

namespace zt1 {

void ofx_set_host(OfxHost* host);
OfxStatus ofx_main_entry(const char* action, const void* handle, OfxPropertySetHandle in_args,
                         OfxPropertySetHandle out_args);

OfxStatus ofx_load_suites();
OfxStatus ofx_describe(OfxImageEffectHandle effect);
OfxStatus ofx_describe_in_context(OfxImageEffectHandle effect);
OfxStatus ofx_create_instance(OfxImageEffectHandle effect);
OfxStatus ofx_destroy_instance(OfxImageEffectHandle effect);
OfxStatus ofx_instance_changed(OfxImageEffectHandle effect, OfxPropertySetHandle in_args);
OfxStatus ofx_render(OfxImageEffectHandle effect, OfxPropertySetHandle in_args);

}  // namespace zt1
