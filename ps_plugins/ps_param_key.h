#pragma once
// The four-character key a parameter has in recorded actions, made from its id.
#include <cstdint>
#include <string>

#include "framework/object_id.h"

namespace zt1 {

// Four characters of "0123456789ABCDEFGHIJKLMNOPQRSTUV", e.g. "E3VH" for "Angle".
std::string ps_param_key_text(object_id id);
// The same characters as a code, the first in the most significant byte.
std::uint32_t ps_param_key(object_id id);

// Integral parameters with fewer values than this are recorded as the
// enumeration codes 'PRV0' ... 'PRV9', 'PRVA' ... 'PRVE' of value - minimum.
inline constexpr std::int32_t ps_enum_code_count = 15;
std::uint32_t ps_enum_code(std::int32_t offset);
// -1 for a code that is not one of them.
std::int32_t ps_enum_offset(std::uint32_t code);

}  // namespace zt1
