#pragma once
// What the host offers: each suite can be switched off to test how a
// plug-in copes with a host that lacks it.
#include <string>
#include <vector>

#include "platform/ofx/ofx_core.h"

namespace zt1::ofxhost {

struct host_config {
    bool property_suite = true;
    bool image_effect_suite = true;
    bool parameter_suite = true;
    bool memory_suite = true;
    bool multithread_suite = true;
    bool message_suite = true;
    bool interact_suite = true;
    // What the message suite answers to kOfxMessageQuestion.
    OfxStatus question_reply = kOfxStatReplyYes;
    // Threads the multi-thread suite reports (0: the machine's).
    unsigned int cpu_count = 0;
    // Parameters whose paramDefine fails (the out-handle is left untouched).
    std::vector<std::string> refused_definitions;
    std::string name = "org.lumivex.testhost";
    std::string label = "Lumivex OpenFX test host";
};

}  // namespace zt1::ofxhost
