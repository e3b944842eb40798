/*
 * A four-part version number whose equality compares all four parts.
 */
#pragma once
#include <cstdint>

namespace zt1 {

struct version_info {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t bugfix = 0;
    std::int32_t build = 0;

    friend bool operator==(const version_info&, const version_info&) = default;
};

}  // namespace zt1
