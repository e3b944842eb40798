/*
 * Formats a plug-in's message, logs it, keeps it on the current host, and answers questions with
 * the configured reply.
 */
#include "tools/ofx_host/message_suite.h"

#include <fmt/format.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/ofx_host/plugin_host.h"

namespace zt1::ofxhost {
namespace {

OfxStatus message(void*, const char* type, const char* id, const char* format, ...)
{
    auto& host = *plugin_host::current();
    if (!type || !format) return kOfxStatFailed;
    va_list args;
    va_start(args, format);
    va_list sizing;
    // The size is measured on a copy because a va_list is used up by one vsnprintf pass; a
    // negative length from a formatting error leaves the text empty.
    va_copy(sizing, args);
    int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::vector<char> text(length > 0 ? length + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    host.log().add(fmt::format("message {} {}", type, text.data()));
    host.add_message({type, id ? id : "", text.data()});
    // Only kOfxMessageQuestion gets host_config's question_reply; every other message type gets
    // kOfxStatOK.
    return std::strcmp(type, kOfxMessageQuestion) == 0 ? host.config().question_reply : kOfxStatOK;
}

const OfxMessageSuiteV1 suite = {message};

}  // namespace

const OfxMessageSuiteV1* message_suite() { return &suite; }

}  // namespace zt1::ofxhost
