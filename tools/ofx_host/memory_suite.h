#pragma once
// The host's memory suite; the host counts what is not yet freed.
#include "platform/ofx/ofx_memory.h"

namespace zt1::ofxhost {

const OfxMemorySuiteV1* memory_suite();

}  // namespace zt1::ofxhost
