#include "pictures/control_pictures.h"

#include "pictures/picture_canvas.h"
#include "pictures/picture_style.h"
#include "pictures/rounded_path.h"

namespace zt1::pictures {

namespace {

constexpr double control_height = 22;

void fill_rounded(cairo_t* cr, double x, double y, double width, double height, colour c)
{
    trace_rounded_rect(cr, x, y, width, height, style::control_corner);
    set_source(cr, c);
    cairo_fill(cr);
}

// A face of one colour whose top pixel row shows the edge colour: a light
// edge raises the face, a dark one sinks it.
void face(cairo_t* cr, double top, double width, colour edge, colour fill)
{
    fill_rounded(cr, 0, top, width, control_height, edge);
    cairo_save(cr);
    cairo_rectangle(cr, 0, top + 1, width, control_height - 1);
    cairo_clip(cr);
    fill_rounded(cr, 0, top + 1, width, control_height - 1, fill);
    cairo_restore(cr);
}

}  // namespace

std::vector<unsigned char> button_png(double width, double scale)
{
    picture_canvas canvas(width, control_height * 2, scale);
    cairo_t* cr = canvas.context();
    face(cr, 0, width, style::button_edge, style::button_face);
    face(cr, control_height, width, style::pressed_shadow, style::pressed_face);
    return canvas.png();
}

std::vector<unsigned char> menu_png(bool open)
{
    constexpr double width = 185, arrow_zone = 17;
    picture_canvas canvas(width, control_height, 2);
    cairo_t* cr = canvas.context();
    const colour edge = open ? style::accent : style::field_edge;
    const colour mark = open ? style::glyph_on : style::glyph;

    trace_rounded_rect(cr, 0.5, 0.5, width - 1, control_height - 1, style::control_corner - 0.5);
    set_source(cr, open ? style::pressed_face : style::field_face);
    cairo_fill_preserve(cr);
    set_source(cr, edge);
    cairo_set_line_width(cr, style::stroke);
    cairo_stroke(cr);

    // The arrow's zone, set off by a short divider.
    const double zone = width - arrow_zone;
    cairo_move_to(cr, zone - 0.5, 5);
    cairo_line_to(cr, zone - 0.5, control_height - 5);
    set_source(cr, style::field_edge);
    cairo_stroke(cr);

    // A chevron pointing down, up while the menu is open.
    const double cx = zone + arrow_zone / 2, tip = open ? -1.5 : 1.5;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - 3, 11 - tip);
    cairo_line_to(cr, cx, 11 + tip);
    cairo_line_to(cr, cx + 3, 11 - tip);
    set_source(cr, mark);
    cairo_stroke(cr);
    return canvas.png();
}

std::vector<unsigned char> slider_handle_png()
{
    picture_canvas canvas(20, 20, 2);
    cairo_t* cr = canvas.context();
    // A light knob with a dark collar that parts it from the track's rim.
    cairo_arc(cr, 10, 10, 10, 0, 2 * 3.14159265358979323846);
    set_source(cr, {24, 24, 24});
    cairo_fill(cr);
    cairo_arc(cr, 10, 10, 8.5, 0, 2 * 3.14159265358979323846);
    set_source(cr, {206, 206, 206});
    cairo_fill(cr);
    return canvas.png();
}

std::vector<unsigned char> panel_png(bool top_hairline, double scale)
{
    picture_canvas canvas(16, 16, scale);
    cairo_t* cr = canvas.context();
    set_source(cr, style::panel);
    cairo_paint(cr);
    if (top_hairline) {
        cairo_rectangle(cr, 0, 0, 16, 1);
        set_source(cr, {36, 36, 36});
        cairo_fill(cr);
    }
    return canvas.png();
}

}  // namespace zt1::pictures
