/*
 * Renders the placeholder wheel into a PNG on a square canvas of placeholder_size points at scale
 * 2. It fills a dark disc, strokes two rings (the outline and a guide at two thirds of the
 * radius), then centres the notice in Arial 15.
 */
#include "pictures/placeholder_picture.h"

#include <cmath>
#include <numbers>

#include "pictures/arial_font.h"
#include "pictures/picture_canvas.h"
#include "pictures/picture_style.h"

namespace zt1::pictures {

namespace {

constexpr double full_turn = 2 * std::numbers::pi;

// The new sub-path keeps the arc from being joined by a line to the current point; c serves as
// both centre coordinates because the canvas is square.
void circle(cairo_t* cr, double c, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, radius, 0, full_turn);
}

}  // namespace

std::vector<unsigned char> placeholder_png(const char* notice)
{
    picture_canvas canvas(placeholder_size, placeholder_size, 2);
    cairo_t* cr = canvas.context();
    // With placeholder_size 339, c is 169.5 and rim is 169, half a point inside the canvas edge.
    const double c = placeholder_size / 2, rim = c - 0.5;

    circle(cr, c, rim);
    set_source(cr, {29, 29, 29});
    cairo_fill(cr);

    // The wheel's outline and a quiet guide, where its hues would be.
    cairo_set_line_width(cr, style::stroke);
    // A radius of 168.5 keeps the 1-point stroke between 168 and 169, inside the filled disc.
    circle(cr, c, rim - 0.5);
    set_source(cr, {58, 58, 58});
    cairo_stroke(cr);
    circle(cr, c, rim * 2 / 3);
    set_source(cr, {38, 38, 38});
    cairo_stroke(cr);

    select_arial(cr, false, 15);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, notice, &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // The baseline sits at c plus half of ascent minus descent, which centres the font's
    // ascent-to-descent band on the disc; both coordinates are rounded to whole points.
    cairo_move_to(cr, std::round(c - extents.x_advance / 2), std::round(c + (font.ascent - font.descent) / 2));
    set_source(cr, {150, 150, 150});
    cairo_show_text(cr, notice);
    return canvas.png();
}

}  // namespace zt1::pictures
