#pragma once
// The whole component state as lower-case hexadecimal text in a Photoshop
// handle (two digits a byte, high digit first, then one NUL).
#include <cstdint>
#include <vector>

#include "platform/pssdk/ps_handle_procs.h"

namespace zt1 {

// Null for no bytes or when the handle cannot be made.
Handle ps_hex_encode(const HandleProcs& procs, const std::vector<std::uint8_t>& bytes);
// False for an empty or odd-length text (one trailing NUL not counted).
bool ps_hex_decode(const HandleProcs& procs, Handle text, std::vector<std::uint8_t>& bytes);

}  // namespace zt1
