#pragma once
// The host's multi-thread suite: real threads and recursive mutexes.
#include "platform/ofx/ofx_multithread.h"

namespace zt1::ofxhost {

const OfxMultiThreadSuiteV1* multithread_suite();

}  // namespace zt1::ofxhost
