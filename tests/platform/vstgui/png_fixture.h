/*
 * Builds PNG bytes in memory for tests. It paints a cairo ARGB32 surface one pixel at a time with
 * the colours a callback picks, then streams the surface out as PNG.
 */
#pragma once
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/vstgui/ccolor.h"

namespace lumivex_test {

// PNG bytes of a picture whose pixel (x, y) has the colour pick(x, y).
template <class Pick>
std::vector<std::uint8_t> make_png(int width, int height, Pick pick)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    // SOURCE replaces the target instead of blending, so translucent and transparent colours land
    // as given.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const VSTGUI::CColor c = pick(x, y);
            cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    std::vector<std::uint8_t> bytes;
    // Cairo hands over the encoded PNG in pieces. The callback appends each piece to the vector
    // passed as the closure and reports success.
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

}  // namespace lumivex_test
