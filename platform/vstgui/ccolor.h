/*
 * Defines an RGBA colour of four bytes, opaque black by default, plus named constants for common
 * colours.
 */
#pragma once
#include <cstdint>

namespace VSTGUI {

// Colour as red, green, blue, alpha bytes; alpha 0 draws nothing at all.
struct CColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    constexpr CColor() = default;
    constexpr CColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : red(r), green(g), blue(b), alpha(a) {}

    constexpr bool isInvisible() const { return alpha == 0; }
    friend constexpr bool operator==(const CColor&, const CColor&) = default;
};

// This is white with alpha 0, and equality compares all four bytes, so it differs from {0, 0, 0,
// 0} although both are invisible.
inline constexpr CColor kTransparentCColor{255, 255, 255, 0};
inline constexpr CColor kBlackCColor{0, 0, 0, 255};
inline constexpr CColor kWhiteCColor{255, 255, 255, 255};
inline constexpr CColor kGreyCColor{127, 127, 127, 255};
inline constexpr CColor kRedCColor{255, 0, 0, 255};
inline constexpr CColor kGreenCColor{0, 255, 0, 255};
inline constexpr CColor kBlueCColor{0, 0, 255, 255};

}  // namespace VSTGUI
