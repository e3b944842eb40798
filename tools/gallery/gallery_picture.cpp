/*
 * Paints an evening landscape with cairo on an RGB24 surface, as a sky gradient, a sun glow and
 * three sine hills from back to front, then copies every pixel into the image as four floats per
 * pixel, alpha first and always 1.
 */
#include "tools/gallery/gallery_picture.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace zt1::tools {

namespace {

// Fills from the bottom edge along 65 points of a sine that spans 5 radians of the width; with
// base 0.72 and height 0.12 the ridge swings between 0.60 h and 0.72 h from the top.
void hill(cairo_t* cr, double w, double h, double base, double height, double phase, double r, double g, double b)
{
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 64; ++i) {
        const double x = w * i / 64;
        cairo_line_to(cr, x, h * base - h * height * (0.5 + 0.5 * std::sin(x / w * 5.0 + phase)));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill(cr);
}

}  // namespace

std::unique_ptr<image> make_gallery_picture(std::size_t width, std::size_t height)
{
    auto picture = std::make_unique<image>(width, height, argb_float);
    // An image without pixels, such as one of size zero, is returned undrawn.
    if (!picture->has_pixels()) return picture;
    const double w = static_cast<double>(width), h = static_cast<double>(height);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(surface);

    // The gradient spans the top 70 %; below it the last colour continues.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h * 0.7);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.16, 0.22, 0.45);
    cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.85, 0.45, 0.35);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.98, 0.78, 0.45);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // The glow fades to alpha 0 at 0.22 h, so painting it over the whole surface only lights the
    // area around the sun.
    cairo_pattern_t* sun = cairo_pattern_create_radial(w * 0.68, h * 0.52, 0, w * 0.68, h * 0.52, h * 0.22);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.97, 0.85, 1);
    cairo_pattern_add_color_stop_rgba(sun, 0.35, 1, 0.9, 0.6, 1);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.8, 0.5, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);

    // Each hill lies lower and darker than the one before and covers it.
    hill(cr, w, h, 0.72, 0.12, 0.4, 0.36, 0.30, 0.42);
    hill(cr, w, h, 0.84, 0.10, 2.1, 0.20, 0.26, 0.28);
    hill(cr, w, h, 0.95, 0.08, 4.0, 0.10, 0.15, 0.14);
    cairo_destroy(cr);

    // Flushed so all drawing has reached memory before it is read.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (std::size_t y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<float*>(picture->row(y));
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t word;
            // Copies each 4-byte word with memcpy instead of reading through a cast pointer; red
            // sits in bits 16 to 23.
            std::memcpy(&word, data + y * stride + x * 4, 4);
            // RGB24 carries no alpha, so every pixel is opaque.
            out[x * 4 + 0] = 1.0f;
            out[x * 4 + 1] = static_cast<float>((word >> 16) & 0xff) / 255.0f;
            out[x * 4 + 2] = static_cast<float>((word >> 8) & 0xff) / 255.0f;
            out[x * 4 + 3] = static_cast<float>(word & 0xff) / 255.0f;
        }
    }
    // The image holds its own copy, so the surface can go.
    cairo_surface_destroy(surface);
    return picture;
}

}  // namespace zt1::tools
