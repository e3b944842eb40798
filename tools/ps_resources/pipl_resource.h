#pragma once
// The filter's plug-in property list (PiPL), by which Photoshop finds it.
#include <cstdint>
#include <vector>

namespace zt1 {

// The resource data, Windows layout.
std::vector<std::uint8_t> make_pipl_resource();

}  // namespace zt1
