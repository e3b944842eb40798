#pragma once
// The filter's scripting terminology (AETE): one event with one parameter per
// visible parameter of the effect.
#include <cstdint>
#include <vector>

namespace zt1 {

// The resource data, Windows layout.
std::vector<std::uint8_t> make_aete_resource();

}  // namespace zt1
