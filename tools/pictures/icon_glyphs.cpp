/*
 * Draws each toolbar glyph as line work in button coordinates; draw_glyph sets the shared stroke
 * width and round caps and joins, clears the path, then hands over to one private drawer. The
 * drawers build polylines with rounded corners through trace_rounded, circle arcs and open
 * arrowheads, and stroke each piece in whatever source the caller set; export_lut also selects a
 * font and shows text. Because draw_glyph saves and restores the context, neither those settings
 * nor the mirror used for redo reach the caller.
 */
#include "pictures/icon_glyphs.h"

#include <cmath>
#include <numbers>

#include "pictures/arial_font.h"
#include "pictures/picture_style.h"
#include "pictures/rounded_path.h"

namespace zt1::pictures {

namespace {

constexpr double pi = std::numbers::pi;
// Converts degrees to radians: 90 * degrees is pi / 2.
constexpr double degrees = pi / 180;

// The path ends stay open, so the round caps show at both ends; the corners are rounded to
// glyph_corner.
void stroke_open(cairo_t* cr, std::initializer_list<point> points)
{
    trace_rounded(cr, points, style::glyph_corner, false);
    cairo_stroke(cr);
}

// Same as stroke_open, but the last point joins back to the first.
void stroke_closed(cairo_t* cr, std::initializer_list<point> points)
{
    trace_rounded(cr, points, style::glyph_corner, true);
    cairo_stroke(cr);
}

void dot(cairo_t* cr, double x, double y, double radius)
{
    // A fresh sub-path, so the arc is not joined by a line to the current point; the dot is
    // filled, not stroked.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * pi);
    cairo_fill(cr);
}

// An open arrowhead whose tip is `tip`, pointing along `angle`, its wings
// reaching `reach` back and aside.
void arrowhead(cairo_t* cr, point tip, double angle, double reach = 3)
{
    // A wing of reach * sqrt 2 set at 45 degrees ends `reach` back and `reach` aside: with reach 3
    // it is about 4.24 pt long.
    const double wing = reach * std::numbers::sqrt2;
    // Wings fan out at plus and minus 45 degrees from the direction back along the shaft; for
    // angle -pi/2 (up) they end at tip + (3, 3) and tip + (-3, 3).
    const double back = angle + pi;
    cairo_move_to(cr, tip.x + wing * std::cos(back - pi / 4), tip.y + wing * std::sin(back - pi / 4));
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, tip.x + wing * std::cos(back + pi / 4), tip.y + wing * std::sin(back + pi / 4));
    cairo_stroke(cr);
}

void folder(cairo_t* cr)
{
    stroke_closed(cr, {{4.5, 16.5}, {4.5, 5.5}, {9.5, 5.5}, {11.5, 7.5}, {18.5, 7.5}, {18.5, 16.5}});
}

void question(cairo_t* cr)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, 11.5, 11, 6.5, 0, 2 * pi);
    cairo_stroke(cr);
    // The hook: an arc over the top, then down the middle to the dot.
    cairo_new_sub_path(cr);
    // Cairo's y grows downward, so 195 degrees is left of the centre and a little above it; rising
    // angles pass the top at 270 and end at 390, that is 30 degrees, right of the centre and a
    // little below, where the curve takes over.
    cairo_arc(cr, 11.5, 9.25, 2.25, 195 * degrees, 390 * degrees);
    cairo_curve_to(cr, 12.2, 10.9, 11.5, 11.2, 11.5, 12.5);
    cairo_stroke(cr);
    dot(cr, 11.5, 14.75, 0.8);
}

void floppy(cairo_t* cr)
{
    stroke_closed(cr, {{5.5, 5.5}, {15.5, 5.5}, {17.5, 7.5}, {17.5, 16.5}, {5.5, 16.5}});
    stroke_open(cr, {{8.5, 5.5}, {8.5, 8.5}, {14.5, 8.5}, {14.5, 5.5}});
    stroke_open(cr, {{8.5, 16.5}, {8.5, 12.5}, {14.5, 12.5}, {14.5, 16.5}});
}

void trash(cairo_t* cr)
{
    stroke_open(cr, {{4.5, 6.5}, {18.5, 6.5}});
    stroke_open(cr, {{9.5, 6.5}, {9.5, 4.5}, {13.5, 4.5}, {13.5, 6.5}});
    stroke_open(cr, {{6.5, 6.5}, {6.5, 17.5}, {16.5, 17.5}, {16.5, 6.5}});
    stroke_open(cr, {{9.5, 9.5}, {9.5, 14.5}});
    stroke_open(cr, {{13.5, 9.5}, {13.5, 14.5}});
}

void export_lut(cairo_t* cr)
{
    constexpr const char* word = "LUT";
    select_arial(cr, false, 11);
    const double word_width = text_advance(cr, word);
    // Tray and arrow 11 pt wide, a gap, the word; the group centred.
    constexpr double tray = 11, gap = 4;
    // The group is centred in the 46-pt LUT button and rounded to a whole point, so the strokes on
    // half points stay crisp; a word measuring 19 pt would give (46 - 34) / 2 = 6.
    const double left = std::round((46 - (tray + gap + word_width)) / 2);
    stroke_open(cr, {{left + 0.5, 12.5}, {left + 0.5, 16.5}, {left + 10.5, 16.5}, {left + 10.5, 12.5}});
    stroke_open(cr, {{left + 5.5, 13.5}, {left + 5.5, 5.5}});
    arrowhead(cr, {left + 5.5, 5.5}, -pi / 2);
    // The word starts after the tray and the gap, on a baseline at 14.6 pt.
    cairo_move_to(cr, left + tray + gap, 14.6);
    cairo_show_text(cr, word);
}

void cross(cairo_t* cr)
{
    stroke_open(cr, {{7.5, 7}, {15.5, 15}});
    stroke_open(cr, {{15.5, 7}, {7.5, 15}});
}

void reset(cairo_t* cr)
{
    // Anticlockwise from ten o'clock round to twelve, the head pointing left.
    constexpr double cx = 11.5, cy = 12, r = 5.5, start = 210 * degrees, end = -90 * degrees;
    cairo_new_sub_path(cr);
    // Decreasing angles run anticlockwise on screen, from 210 degrees past the left, bottom and
    // right to the top at -90, where the arrowhead sits.
    cairo_arc_negative(cr, cx, cy, r, start, end);
    cairo_stroke(cr);
    arrowhead(cr, {cx, cy - r}, pi, 2.5);
}

void power(cairo_t* cr)
{
    cairo_new_sub_path(cr);
    // Rising angles run clockwise through the bottom, leaving a 100-degree gap at the top for the
    // upright bar.
    cairo_arc(cr, 11.5, 11.5, 5.5, -50 * degrees, 230 * degrees);
    cairo_stroke(cr);
    stroke_open(cr, {{11.5, 4.5}, {11.5, 10.5}});
}

// Undo: back along the top, round the right and home along the bottom.
void undo(cairo_t* cr)
{
    cairo_move_to(cr, 6.5, 8.5);
    cairo_line_to(cr, 12.5, 8.5);
    // From the top of the curve (12.5, 8.5) clockwise round the right to its bottom (12.5, 16.5),
    // joined to the straight runs on either side.
    cairo_arc(cr, 12.5, 12.5, 4, -90 * degrees, 90 * degrees);
    cairo_line_to(cr, 9.5, 16.5);
    cairo_stroke(cr);
    // The arrowhead sits at the path's start and points left.
    arrowhead(cr, {6.5, 8.5}, pi);
}

}  // namespace

void draw_glyph(cairo_t* cr, glyph g)
{
    cairo_save(cr);
    cairo_set_line_width(cr, style::stroke);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Drops any path left in the context, so the drawer's first segment is not joined to it.
    cairo_new_path(cr);
    switch (g) {
    case glyph::folder: folder(cr); break;
    case glyph::question: question(cr); break;
    case glyph::floppy: floppy(cr); break;
    case glyph::trash: trash(cr); break;
    case glyph::export_lut: export_lut(cr); break;
    case glyph::cross: cross(cr); break;
    case glyph::reset: reset(cr); break;
    case glyph::power: power(cr); break;
    case glyph::undo: undo(cr); break;
    // Translating by 23 and then scaling x by -1 maps x to 23 - x, so undo's tip at 6.5 lands at
    // 16.5 and its head points right.
    case glyph::redo:
        // Undo mirrored about the button's middle.
        cairo_translate(cr, 23, 0);
        cairo_scale(cr, -1, 1);
        undo(cr);
        break;
    }
    cairo_restore(cr);
}

}  // namespace zt1::pictures
