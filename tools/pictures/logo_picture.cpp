/*
 * Draws the logo at scale 2: a disc filled from a per-pixel colour-wheel image, a grey ring up and
 * to the right of its centre as the handle, then the bold name to its right. The canvas width
 * comes from measuring the name on a scratch context before the canvas exists, rounded up to whole
 * points.
 */
#include "pictures/logo_picture.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "pictures/arial_font.h"
#include "pictures/picture_canvas.h"
#include "pictures/picture_style.h"

namespace zt1::pictures {

namespace {

constexpr const char* name = "Lumivex";
// With logo_height 20 the mark is a disc of radius 10; the ring's centre lies 3.5 pt right of and
// above the disc's centre.
constexpr double mark_radius = logo_height / 2, handle_distance = 3.5, handle_radius = 2.5, gap = 6, word_size = 15;

std::uint32_t byte(double v)
{
    // Clamps to [0, 1] and rounds to 0..255 with halves away from zero: 0.5 gives 127.5, stored as
    // 128.
    return static_cast<std::uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255));
}

// Hue from the angle clockwise from the top and saturation from the
// distance, as on the editor's wheel: pale in the middle, full on the rim.
std::uint32_t wheel_colour(double dx, double dy, double radius)
{
    // atan2(dx, -dy) is 0 straight up and pi/2 to the right (y grows downward), so a pixel right
    // of the centre gets hue 0.25; the left half comes out negative and is wrapped into [0, 1).
    double hue = std::atan2(dx, -dy) / (2 * std::numbers::pi);
    if (hue < 0) hue += 1;
    // Saturation runs from 0 at the centre to 0.85 at the rim and beyond; the value stays at 0.9.
    const double saturation = 0.85 * std::fmin(1.0, std::hypot(dx, dy) / radius), value = 0.9;
    const double h6 = hue * 6;
    const double f = h6 - std::floor(h6);
    const double p = value * (1 - saturation), q = value * (1 - saturation * f), t = value * (1 - saturation * (1 - f));
    double r = value, g = t, b = p;
    // HSV to RGB by sextant: hue 0.25 gives h6 = 1.5, sextant 1 and f = 0.5, so r = q, g = value,
    // b = p.
    switch (static_cast<int>(std::floor(h6)) % 6) {
    case 0: r = value, g = t, b = p; break;
    case 1: r = q, g = value, b = p; break;
    case 2: r = p, g = value, b = t; break;
    case 3: r = p, g = q, b = value; break;
    case 4: r = t, g = p, b = value; break;
    default: r = value, g = p, b = q; break;
    }
    // Packs an opaque alpha byte over red, green and blue as one native 32-bit word, the layout of
    // cairo's image formats.
    return 0xFF000000u | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// Every pixel of the mark's square in its wheel colour.
surface_ptr wheel_colours(double scale)
{
    // One wheel pixel per device pixel: 20 pt at scale 2 makes 40 x 40.
    const int size = static_cast<int>(logo_height * scale);
    surface_ptr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size));
    // The flush comes before writing the pixels directly and mark_dirty after, so cairo neither
    // keeps stale data nor misses the new.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        // Distances are taken from pixel centres: pixel (0, 0) of the 40-pixel square sits at
        // (-19.5, -19.5) from the middle.
        for (int x = 0; x < size; ++x) row[x] = wheel_colour(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0, size / 2.0);
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

double word_width()
{
    // A 1 x 1 surface only provides a context to measure the word with the same font.
    surface_ptr scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    context_ptr cr(cairo_create(scratch.get()));
    select_arial(cr.get(), true, word_size);
    return text_advance(cr.get(), name);
}

}  // namespace

std::vector<unsigned char> logo_png()
{
    constexpr double scale = 2;
    const double word_left = logo_height + gap;
    picture_canvas canvas(std::ceil(word_left + word_width()), logo_height, scale);
    cairo_t* cr = canvas.context();

    // The mark: the wheel with its handle, a ring, resting off the middle.
    const surface_ptr colours = wheel_colours(scale);
    cairo_set_source_surface(cr, colours.get(), 0, 0);
    cairo_matrix_t pixels;
    cairo_matrix_init_scale(&pixels, scale, scale);
    // The pattern matrix maps user space to pattern space; scaling it by 2 sends point coordinates
    // to wheel pixels, so each device pixel of the scale-2 canvas takes exactly one wheel pixel.
    cairo_pattern_set_matrix(cairo_get_source(cr), &pixels);
    cairo_arc(cr, mark_radius, mark_radius, mark_radius, 0, 2 * std::numbers::pi);
    // The fill clips the wheel to the disc of radius 10 at (10, 10).
    cairo_fill(cr);
    // The ring is centred at (13.5, 6.5) with radius 2.5 and is stroked 1.5 pt wide.
    cairo_arc(cr, mark_radius + handle_distance, mark_radius - handle_distance, handle_radius, 0, 2 * std::numbers::pi);
    cairo_set_line_width(cr, 1.5);
    set_source(cr, {40, 40, 40});
    cairo_stroke(cr);

    // The name in the editor's text grey, its capitals centred on the mark.
    select_arial(cr, true, word_size);
    cairo_text_extents_t capital;
    cairo_text_extents(cr, "L", &capital);
    // y_bearing is minus the capital's height, so the baseline sits half a cap height below the
    // mark's centre, rounded to a whole point: a cap height of 11 gives 10 + 5.5 = 15.5, rounded
    // to 16.
    cairo_move_to(cr, word_left, std::round(mark_radius - capital.y_bearing / 2));
    set_source(cr, {222, 222, 222});
    cairo_show_text(cr, name);
    return canvas.png();
}

}  // namespace zt1::pictures
