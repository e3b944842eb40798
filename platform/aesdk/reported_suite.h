#pragma once
// A suite the effect can do without: when the host cannot give it, a message
// goes into PF_OutData::return_msg for the host to show and the command goes
// on with a null suite. Released when it goes out of scope; a failed release
// is reported the same way.
#include <string>

#include "platform/aesdk/ae_basic_types.h"

struct SPBasicSuite;
struct PF_OutData;

namespace zt1 {

class reported_suite {
public:
    reported_suite(SPBasicSuite* basic, const char* name, A_long version, PF_OutData* out_data,
                   const char* load_failed_message, const char* unload_failed_message);
    ~reported_suite();
    reported_suite(const reported_suite&) = delete;
    reported_suite& operator=(const reported_suite&) = delete;

    template <class Suite>
    const Suite* get() const {
        return static_cast<const Suite*>(suite_);
    }

private:
    SPBasicSuite* basic_;
    std::string name_;
    A_long version_;
    PF_OutData* out_data_;
    std::string unload_failed_message_;
    const void* suite_ = nullptr;
};

// Shows `text` through the host: at most 255 characters into return_msg and
// PF_OutFlag_DISPLAY_ERROR_MESSAGE set.
void report_to_host(PF_OutData* out_data, const std::string& text);

}  // namespace zt1
