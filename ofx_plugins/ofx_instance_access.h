#pragma once
#include "ofx_plugins/ofx_instance_data.h"
#include "platform/ofx/ofx_image_effect.h"

namespace zt1 {

// The instance record behind the effect's "OfxPropInstanceData", or null.
ofx_instance_data* ofx_instance_of(OfxImageEffectHandle effect);

}  // namespace zt1
