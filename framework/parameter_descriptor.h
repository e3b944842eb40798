#pragma once
// The value record of a parameter and the small records that cross the
// framework interfaces.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "framework/argb_color.h"

namespace zt1 {

using parameter_kind = std::int32_t;
inline constexpr parameter_kind parameter_kind_continuous = 0;
inline constexpr parameter_kind parameter_kind_integral = 1;
inline constexpr parameter_kind parameter_kind_boolean = 2;
inline constexpr parameter_kind parameter_kind_colour = 3;

// 16 bytes holding one value of any kind; bytes a kind does not use stay zero.
union parameter_value {
    float f;
    std::int32_t i;
    std::uint8_t b;
    argb_color c;
    std::uint8_t bytes[16];

    parameter_value() { std::memset(bytes, 0, sizeof bytes); }
};

// A 4-byte range bound: float for continuous, int32 for integral.
union parameter_bound {
    float f;
    std::int32_t i;
    std::uint8_t bytes[4];

    parameter_bound() { std::memset(bytes, 0, sizeof bytes); }
};

struct parameter_descriptor {
    parameter_kind kind = parameter_kind_continuous;
    parameter_value value;
    parameter_value default_value;
    parameter_bound min;
    parameter_bound max;
};

static_assert(sizeof(parameter_descriptor) == 44);
static_assert(offsetof(parameter_descriptor, value) == 4);
static_assert(offsetof(parameter_descriptor, default_value) == 20);
static_assert(offsetof(parameter_descriptor, min) == 36);
static_assert(offsetof(parameter_descriptor, max) == 40);

inline constexpr std::uint32_t parameter_flag_hidden = 1;
inline constexpr std::uint32_t parameter_flag_bypass = 2;

}  // namespace zt1
