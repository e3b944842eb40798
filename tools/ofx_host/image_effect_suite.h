#pragma once
// The host's image-effect suite over effect, clip and image handles.
#include "platform/ofx/ofx_image_effect.h"

namespace zt1::ofxhost {

const OfxImageEffectSuiteV1* image_effect_suite();

}  // namespace zt1::ofxhost
