#pragma once
// The component's whole state in Photoshop's descriptor registry, item
// 'psc1' under the plug-in's UUID, kept across runs and restarts.
#include <cstdint>

#include "platform/pssdk/ps_basic_types.h"

namespace zt1 {

struct ps_call_context;

inline constexpr std::uint32_t ps_state_item_key = ps_four_char("psc1");

// At Start. A stored state the component refuses counts as no entry: it is
// reported on the debugger output and replaced at the next Finish.
SPErr ps_read_persistent_state(ps_call_context& context);
// At Finish.
SPErr ps_write_persistent_state(ps_call_context& context);

}  // namespace zt1
