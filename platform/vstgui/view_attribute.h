#pragma once
#include <cstdint>

namespace VSTGUI {

using CViewAttributeID = std::uint32_t;

// A four-character code as one number, first character in the highest byte.
constexpr std::uint32_t fourCharCode(const char (&code)[5]) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

// The tooltip text of a view, with its terminating zero.
inline constexpr CViewAttributeID kCViewTooltipAttribute = fourCharCode("cvtt");

}  // namespace VSTGUI
