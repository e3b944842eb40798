#pragma once
#include <cstdint>
#include <string>

namespace zt1 {

// What the folder import added, so the editor can add and select its menu entry.
struct imported_theme_info {
    std::string name;
    std::uint32_t uid = 0;
};

}  // namespace zt1
