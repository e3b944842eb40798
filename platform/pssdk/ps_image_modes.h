/*
 * Numbers the image modes a host reports for a document and the colour spaces of the colour-space
 * suite, and maps each mode to the space its colours are in.
 */
#pragma once
// Document image modes and the colour spaces of the colour-space suite.
#include <cstdint>

inline constexpr std::int16_t plugInModeBitmap = 0;
inline constexpr std::int16_t plugInModeGrayScale = 1;
inline constexpr std::int16_t plugInModeIndexedColor = 2;
inline constexpr std::int16_t plugInModeRGBColor = 3;
inline constexpr std::int16_t plugInModeCMYKColor = 4;
inline constexpr std::int16_t plugInModeMultichannel = 7;
inline constexpr std::int16_t plugInModeDuotone = 8;
inline constexpr std::int16_t plugInModeLabColor = 9;
inline constexpr std::int16_t plugInModeGray16 = 10;
inline constexpr std::int16_t plugInModeRGB48 = 11;
inline constexpr std::int16_t plugInModeLab48 = 12;
inline constexpr std::int16_t plugInModeCMYK64 = 13;

inline constexpr std::int16_t plugIncolorServicesRGBSpace = 0;
inline constexpr std::int16_t plugIncolorServicesHSBSpace = 1;
inline constexpr std::int16_t plugIncolorServicesCMYKSpace = 2;
inline constexpr std::int16_t plugIncolorServicesLabSpace = 3;
inline constexpr std::int16_t plugIncolorServicesGraySpace = 4;

// The colour space a document of the given image mode is in.
constexpr std::int16_t ps_color_space_of_mode(std::int16_t mode) {
    // Bitmap and duotone count as grey, together with both greyscale depths. CMYK and Lab get
    // their own space at either depth. Indexed, multichannel, RGB48 and any unlisted number fall
    // to RGB, so multichannel (7) gives the RGB space, 0.
    switch (mode) {
    case plugInModeGrayScale:
    case plugInModeGray16:
    case plugInModeDuotone:
    case plugInModeBitmap: return plugIncolorServicesGraySpace;
    case plugInModeCMYKColor:
    case plugInModeCMYK64: return plugIncolorServicesCMYKSpace;
    case plugInModeLabColor:
    case plugInModeLab48: return plugIncolorServicesLabSpace;
    default: return plugIncolorServicesRGBSpace;
    }
}
