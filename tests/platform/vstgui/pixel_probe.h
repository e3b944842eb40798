/*
 * Test helpers that read one pixel of a cairo image surface as straight colour and print CColor
 * values in gtest failure messages.
 */
#pragma once
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <ostream>

#include "platform/vstgui/ccolor.h"

namespace lumivex_test {

// One pixel of an ARGB32 surface as straight (not premultiplied) bytes.
inline VSTGUI::CColor pixel_at(cairo_surface_t* surface, int x, int y)
{
    // Flushing makes pending drawing visible in the raw data before it is read.
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t w;
    std::memcpy(&w, row + x * 4, 4);
    std::uint32_t a = w >> 24, r = (w >> 16) & 0xff, g = (w >> 8) & 0xff, b = w & 0xff;
    // Cairo stores colour premultiplied by alpha, and dividing with rounding undoes that. For
    // example, alpha 128 with red 64 gives (64*255 + 64) / 128 = 128. Opaque and transparent
    // pixels are returned as read.
    if (a != 0 && a != 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)};
}

}  // namespace lumivex_test

namespace VSTGUI {
// gtest finds this by argument-dependent lookup in CColor's namespace and uses it to print colours
// in failed expectations.
inline void PrintTo(const CColor& c, std::ostream* os)
{
    *os << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha) << ")";
}
}  // namespace VSTGUI
