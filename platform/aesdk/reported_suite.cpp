/*
 * Acquires a suite in the constructor and releases it in the destructor, turning a failure at
 * either end into a host message instead of an error code.
 */
#include "platform/aesdk/reported_suite.h"

#include <algorithm>
#include <cstring>

#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/pf_out_data.h"
#include "platform/aesdk/sp_basic_suite.h"

namespace zt1 {

void report_to_host(PF_OutData* out_data, const std::string& text) {
    if (!out_data) return;
    // Capped at 255 so that the NUL still fits the 256-byte return_msg; a longer text is cut, not
    // rejected.
    const std::size_t n = std::min<std::size_t>(text.size(), PF_MAX_EFFECT_MSG_LEN);
    std::memcpy(out_data->return_msg, text.data(), n);
    out_data->return_msg[n] = '\0';
    out_data->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
}

reported_suite::reported_suite(SPBasicSuite* basic, const char* name, A_long version, PF_OutData* out_data,
                               const char* load_failed_message, const char* unload_failed_message)
    : basic_(basic)
    , name_(name ? name : "")
    , version_(version)
    , out_data_(out_data)
    , unload_failed_message_(unload_failed_message ? unload_failed_message : "") {
    const void* suite = nullptr;
    // A missing basic suite, acquire function or name, a non-zero result or a null suite each
    // count as failure and leave suite_ null.
    const bool ok =
        basic_ && basic_->AcquireSuite && name && basic_->AcquireSuite(name, version, &suite) == kSPNoError && suite;
    if (ok) {
        suite_ = suite;
        return;
    }
    report_to_host(out_data_, load_failed_message ? load_failed_message : "");
}

reported_suite::~reported_suite() {
    // A suite that never loaded is not released.
    if (!suite_) return;
    const bool ok = basic_->ReleaseSuite && basic_->ReleaseSuite(name_.c_str(), version_) == kSPNoError;
    if (!ok) report_to_host(out_data_, unload_failed_message_);
}

}  // namespace zt1
