#pragma once
// How a component parameter looks as a host parameter, and how values cross
// between the two.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/iparameter_v1.h"
#include "platform/aesdk/pf_param_def.h"

namespace zt1 {

inline constexpr const char* aex_state_hash_name = "ComponentStateHash";
inline constexpr const char* aex_options_button_name = "Open GUI";

// The host parameter of `parameter` with id `id`. False for a kind the host
// has no type for. `text` receives the popup choices or checkbox label that
// the definition points at (it must outlive the definition's use).
bool aex_declare_param(iparameter_v1& parameter, std::int32_t id, PF_ParamDef& def, std::string& text);

// The hidden Premiere Pro slider that follows the state.
PF_ParamDef aex_state_hash_param(std::int32_t id);

// Byte sum of the state, kept to 15 bits.
PF_ParamValue aex_state_hash(const std::vector<std::uint8_t>& state);

// The host's value into the parameter, marked as coming from the host. A
// host type that does not match the parameter's kind is ignored.
void aex_apply_host_value(iparameter_v1& parameter, const PF_ParamDef& def);

// Float channel to a host channel: truncated after limiting to 0..max, NaN 0.
// Inline, so the row loops get them without a call per channel.
inline A_u_char aex_channel8(float v)
{
    if (!(v > 0.0f)) return 0;  // NaN too
    const float scaled = v * 255.0f;
    return scaled >= 255.0f ? A_u_char(255) : A_u_char(scaled);
}

inline A_u_short aex_channel16(float v)
{
    if (!(v > 0.0f)) return 0;
    const float scaled = v * 32767.0f;
    return scaled >= 32768.0f ? A_u_short(32768) : A_u_short(scaled);
}

}  // namespace zt1
