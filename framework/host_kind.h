#pragma once
#include <cstdint>

namespace zt1 {

inline constexpr std::int32_t host_kind_default = 0;
inline constexpr std::int32_t host_kind_after_effects = 1;
inline constexpr std::int32_t host_kind_premiere_pro = 2;
inline constexpr std::int32_t host_kind_photoshop = 5;
inline constexpr std::int32_t host_kind_openfx = 6;
inline constexpr std::int32_t host_kind_unknown = -1;

// What get_fixed_record hands out: nothing in the system reads it.
struct host_fixed_record {
    std::uint64_t value64 = 0;
    std::uint32_t value32 = 0;
};

}  // namespace zt1
