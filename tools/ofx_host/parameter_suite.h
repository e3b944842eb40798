#pragma once
// The host's parameter suite, with the standard's variadic value
// conventions (see platform/ofx/ofx_param.h).
#include "platform/ofx/ofx_param.h"

namespace zt1::ofxhost {

const OfxParameterSuiteV1* parameter_suite();

}  // namespace zt1::ofxhost
