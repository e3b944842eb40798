#pragma once
// The filter's settings in a recorded action: one key per visible parameter
// (ps_param_key) and the whole state as hexadecimal text under 'ZtSt'.
#include <cstdint>

#include "platform/pssdk/ps_basic_types.h"

namespace zt1 {

struct ps_call_context;

inline constexpr std::uint32_t ps_state_text_key = ps_four_char("ZtSt");

// At Start, after the registry: applies the recorded keys and sets the
// show-dialog byte from playInfo. A key missing from the action is no error.
SPErr ps_read_script_params(ps_call_context& context);
// At Finish: records the visible parameters and the state into the filter
// record's descriptor; nothing without write procedures.
SPErr ps_write_script_params(ps_call_context& context);

}  // namespace zt1
