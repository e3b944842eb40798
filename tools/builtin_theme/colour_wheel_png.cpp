/*
 * Renders the wheel in two passes: wheel_colours fills an opaque RGB24 square pixel by pixel from
 * each pixel's direction and distance from the centre, then colour_wheel_png paints that square
 * through a circular path onto a transparent ARGB32 surface and streams the result as PNG into a
 * byte vector through the append callback. Cairo failures while drawing or encoding throw
 * std::runtime_error.
 */
#include "tools/builtin_theme/colour_wheel_png.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "theme/lumivex_theme_v1.h"
#include "tools/image_io/cairo_handles.h"

namespace zt1::builtin_theme {

namespace {

using tools::context_ptr;
using tools::surface_ptr;

// Rounds a channel in [0, 1] to 0..255; 0.5 gives 127.5, which lround takes to 128.
std::uint32_t to_byte(float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); }

// Every pixel of the square with the wheel's colour for its direction and distance.
surface_ptr wheel_colours(int size)
{
    surface_ptr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size));
    // The surface is flushed before its pixel memory is written directly.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const double centre = size * 0.5;
    // One point inside the half size, the same radius as the disc filled later, so strength
    // reaches 1 exactly at the rim.
    const double radius = centre - 1.0;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < size; ++x) {
            // Pixel centres sit half a pixel in; with size 678 the centre is 339 and pixel (0, 0)
            // has dx = dy = -338.5.
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            // Clockwise from the top, with y pointing down.
            double theta = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
            // atan2 gives (-180, 180]; a pixel straight left of the centre gives -90, shifted to
            // 270.
            if (theta < 0.0) theta += 360.0;
            // Distance over radius, capped at 1 for corner pixels, which fall outside the disc and
            // are cut away later.
            const float strength = static_cast<float>(std::fmin(std::sqrt(dx * dx + dy * dy) / radius, 1.0));
            float r, g, b;
            // The third value runs from 0.8 at the centre down to 0.5 on the rim as strength
            // rises.
            lumivex_theme_v1::hcl2rgb(static_cast<float>(theta), strength, 0.5f + 0.3f * (1.0f - strength), r, g, b);
            // Packs a native-endian xRGB word, red in bits 16 to 23, as RGB24 stores it.
            row[x] = 0xFF000000u | to_byte(r) << 16 | to_byte(g) << 8 | to_byte(b);
        }
    }
    // Tells cairo its pixels were changed outside its drawing calls.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Cairo's write callback: each chunk is appended to the vector passed as closure, and success is
// always reported.
cairo_status_t append(void* closure, const unsigned char* bytes, unsigned int length)
{
    auto* out = static_cast<std::vector<char>*>(closure);
    out->insert(out->end(), bytes, bytes + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<char> colour_wheel_png(int size)
{
    const surface_ptr colours = wheel_colours(size);
    // A fresh ARGB32 surface is fully transparent, so everything outside the filled disc stays
    // clear.
    surface_ptr picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    {
        // The inner block ends the context's life before the surface is encoded.
        const context_ptr cr(cairo_create(picture.get()));
        // Transparent outside the disc, with an anti-aliased rim.
        cairo_set_source_surface(cr.get(), colours.get(), 0.0, 0.0);
        cairo_arc(cr.get(), size * 0.5, size * 0.5, size * 0.5 - 1.0, 0.0, 2.0 * std::numbers::pi);
        cairo_fill(cr.get());
        // Checked once after all drawing; a context keeps its first error.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo drawing failed");
    }
    std::vector<char> png;
    // The vector is the closure append writes into.
    if (cairo_surface_write_to_png_stream(picture.get(), append, &png) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo could not write the PNG");
    return png;
}

}  // namespace zt1::builtin_theme
