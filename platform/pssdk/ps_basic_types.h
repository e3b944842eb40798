#pragma once
// The plain types of the Photoshop plug-in API: handles, rectangles, error
// words and four-character codes.
#include <cstdint>

using Boolean = unsigned char;
using OSErr = std::int16_t;
using SPErr = std::int32_t;
using Ptr = char*;
// A relocatable block: the host hands out a pointer to its master pointer.
using Handle = char**;
using PIType = std::uint32_t;

struct VRect {
    std::int32_t top;
    std::int32_t left;
    std::int32_t bottom;
    std::int32_t right;
};

// A four-character code as the API stores it: the first character in the
// most significant byte.
constexpr std::uint32_t ps_four_char(const char (&code)[5]) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}
