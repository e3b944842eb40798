#pragma once
// The host's interact suite. The host has no viewer, so it never makes
// an interact: every handle is answered as a bad one, but the calls are logged.
#include "platform/ofx/ofx_interact.h"

namespace zt1::ofxhost {

const OfxInteractSuiteV1* interact_suite();

}  // namespace zt1::ofxhost
