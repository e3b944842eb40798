#pragma once
// The host's message suite: messages are kept for assertions; questions
// get the configured reply.
#include "platform/ofx/ofx_message.h"

namespace zt1::ofxhost {

const OfxMessageSuiteV1* message_suite();

}  // namespace zt1::ofxhost
