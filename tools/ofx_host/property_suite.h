#pragma once
// The host's property suite over property_set handles.
#include "platform/ofx/ofx_property.h"

namespace zt1::ofxhost {

const OfxPropertySuiteV1* property_suite();

}  // namespace zt1::ofxhost
