/*
 * Renders one PNG contact sheet. The toolbar, a grid of button states and the side panel are each
 * drawn at interface scale 1 in the left column and scale 2 in the right, followed by every
 * picture at its own pixels. contact_sheet_png fixes each section's top from constant heights,
 * lays out the raw pictures to learn the sheet's height, then paints the background and draws each
 * section through at_scale. Picture names resolve through one picture_painter, and every text goes
 * through select_arial.
 */
#include "pictures/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "pictures/arial_font.h"
#include "pictures/picture_canvas.h"
#include "pictures/picture_painter.h"
#include "pictures/picture_style.h"

namespace zt1::pictures {

namespace {

using button_state = picture_painter::button_state;

// Used as the outer border and as part of the gap between sections.
constexpr double margin = 24;
constexpr colour caption_grey{150, 150, 150};

// Text as the UI kit draws it: vertically centred in the rectangle's height.
void text(cairo_t* cr, const std::string& s, double x, double top, double height, colour c, double size = 12,
          bool bold = false)
{
    select_arial(cr, bold, size);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Puts the middle of the ascent-to-descent span at the box's middle. With height 18, ascent 11
    // and descent 3, the baseline lands at top + 9 + 4 = top + 13.
    cairo_move_to(cr, x, top + height / 2 + (font.ascent - font.descent) / 2);
    set_source(cr, c);
    cairo_show_text(cr, s.c_str());
}

// A caption is grey 11 pt text in a 14 pt box whose top is y.
void caption(cairo_t* cr, const std::string& s, double x, double y) { text(cr, s, x, y, 14, caption_grey, 11); }

// The toolbar, 494 x 64 pt: logo and help above; preset menu, save, delete,
// LUT export on the left below; undo, redo, reset and close, reset, bypass
// on the right.
void toolbar(cairo_t* cr, const picture_painter& p)
{
    constexpr double w = 494;
    p.draw_nine_part(cr, "panel_top.png", 0, 0, w, 32);
    // Centres the logo in the 32 pt top strip on a whole unit: a logo 20 high goes at 6.
    p.draw(cr, "logo_small.png", 20, std::floor(16 - p.height("logo_small.png") / 2));
    p.draw_button(cr, "button.png", "help.png", w - 20 - 23, 5, 23, 22, {});

    p.draw_nine_part(cr, "panel_first.png", 0, 32, w, 32);
    const double menu_w = p.width("preset_menu.png");
    p.draw(cr, "preset_menu.png", 20, 37);
    text(cr, "Preset:", 20 + 2 + 5, 39, 18, {100, 100, 100}, 12, true);
    // Buttons are 23 wide with 4 between them, hence the step of 27.
    double x = 20 + menu_w + 4;
    p.draw_button(cr, "button.png", "save.png", x, 37, 23, 22, {});
    x += 27;
    p.draw_button(cr, "button.png", "delete_disabled.png", x, 37, 23, 22, {});
    x += 27;
    p.draw_button(cr, "button_lut.png", "lut_export.png", x, 37, 46, 22, {});
    // The right-hand buttons run from the right edge leftward, so the array lists them right to
    // left: bypass at 494 − 20 − 23 = 451, reset at 424, and so on. Only bypass gets the third
    // state field set, as in the "on" column.
    x = w - 20;
    const char* right[] = {"bypass.png", "reset.png", "close.png", "step_forward.png", "step_back.png"};
    for (const char* icon : right) {
        x -= 23;
        p.draw_button(cr, "button.png", icon, x, 37, 23, 22, {false, false, std::string(icon) == "bypass.png"});
        x -= 4;
    }
}

// Each icon on its button: off, hovered, on, on and hovered, held down.
void button_states(cairo_t* cr, const picture_painter& p)
{
    const char* icons[] = {"icon_load.png",       "help.png",       "save.png",        "delete.png",
                           "delete_disabled.png", "lut_export.png", "close.png",       "reset.png",
                           "bypass.png",          "step_back.png",  "step_forward.png"};
    const char* columns[] = {"off", "hover", "on", "on, hover", "pressed"};
    // Paired by index with columns; both loops assume exactly 5.
    const button_state states[] = {
        {}, {false, true, false}, {false, false, true}, {false, true, true}, {true, true, true}};
    constexpr double label_w = 118, column_w = 62, row_h = 30;
    for (int c = 0; c < 5; ++c) caption(cr, columns[c], label_w + c * column_w, 0);
    double y = 20;
    for (const char* icon : icons) {
        // The LUT icon sits on the wider 46 pt button picture, as in the toolbar.
        const bool lut = std::string(icon) == "lut_export.png";
        caption(cr, icon, 0, y + 4);
        for (int c = 0; c < 5; ++c)
            p.draw_button(cr, lut ? "button_lut.png" : "button.png", icon, label_w + c * column_w, y, lut ? 46 : 23, 22,
                          states[c]);
        y += row_h;
    }
}

// A slider row as the editor draws it: the tick at the default, the track,
// the handle, the label with the value and the maximum above.
void slider(cairo_t* cr, const picture_painter& p, double l, double t, double r, const char* label, double value)
{
    // The slider's maximum is 200. Travel is how far the handle's left edge can move. Adding half
    // the handle puts the tick under the handle's centre at the default of 100: with l 0, r 300
    // and a 20 wide handle, travel is 280 and the tick sits at 150.
    const double b = t + 38, handle = p.width("slider_handle.png");
    const double travel = r - handle - l;
    const double tick = l + 0.5 * travel + handle / 2;
    cairo_save(cr);
    // Antialiasing is off only until cairo_restore, so it affects just the tick and the track.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_move_to(cr, tick, t + 10);
    cairo_line_to(cr, tick, b);
    cairo_set_line_width(cr, 2);
    set_source(cr, {100, 100, 100});
    cairo_stroke(cr);
    // The track spans t + 14 to t + 34, so its radius is 10. The two half-circle arcs joined by
    // close_path form a pill.
    const double track_t = t + 14, track_b = b - 4, radius = (track_b - track_t) / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, l + radius, track_t + radius, radius, std::numbers::pi / 2, 3 * std::numbers::pi / 2);
    cairo_arc(cr, r - radius, track_t + radius, radius, -std::numbers::pi / 2, std::numbers::pi / 2);
    cairo_close_path(cr);
    set_source(cr, {35, 35, 35});
    // The path is kept so the same outline can be stroked after the fill.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    set_source(cr, {100, 100, 100});
    cairo_stroke(cr);
    cairo_restore(cr);
    // The handle's left edge moves in proportion to value over the maximum of 200.
    p.draw(cr, "slider_handle.png", l + value / 200 * travel, t + 14);

    char number[32];
    std::snprintf(number, sizeof number, "%.2f", 200.0);
    // The font must be selected before measuring, since text() only selects it when drawing. This
    // right-aligns the maximum at r.
    select_arial(cr, false, 10);
    text(cr, number, r - text_advance(cr, number), t, 10, caption_grey, 10);
    const std::string name = std::string(label) + ":";
    text(cr, name, l, t, 10, caption_grey, 10);
    // The value is drawn in white right after the label, offset by the label's measured advance.
    select_arial(cr, false, 10);
    const double after = text_advance(cr, name.c_str());
    std::snprintf(number, sizeof number, " %.2f", value);
    text(cr, number, l + after, t, 10, {255, 255, 255}, 10);
}

// The side panel, 482 pt wide, down to the last slider: theme menu with the
// theme's name, import button, download bar, wheel and three sliders.
void side_panel(cairo_t* cr, const picture_painter& p, double height)
{
    p.draw_nine_part(cr, "panel_first.png", 0, 0, 482, height);
    const double wheel = p.width("theme_not_available.png");
    // Centres a span one wider than the wheel, then shifts it 15 left to leave room for the import
    // button at r + 6.
    const double l = (482 - (wheel + 1)) / 2 - 15, r = l + wheel + 1;
    p.draw_stretched(cr, "preset_menu.png", l, 40, wheel);
    text(cr, "Spectrum", l + 5, 40, 23, style::text, 12, true);
    p.draw_button(cr, "button.png", "icon_load.png", r + 6, 40, 24, 22, {});

    // The download bar at 60 %.
    cairo_rectangle(cr, l, 70, (r - l) * 0.6, 7);
    set_source(cr, style::accent);
    cairo_fill(cr);

    // The wheel itself is centred without the shift and rounded to a whole unit.
    const double wl = std::floor((482 - (wheel + 1)) / 2 + 0.5), wt = 108;
    p.draw(cr, "theme_not_available.png", wl, wt);
    // The pad's handle, a ring of 12 pt, a little off the centre.
    cairo_new_sub_path(cr);
    // Centred at 62 % across and 38 % down the wheel, with radius 6.
    cairo_arc(cr, wl + wheel * 0.62, wt + wheel * 0.38, 6, 0, 2 * std::numbers::pi);
    cairo_set_line_width(cr, 3);
    set_source(cr, {87, 87, 87});
    cairo_stroke(cr);

    // The three sliders span the wheel's width and sit 60 apart, starting 40 below it.
    const double wb = wt + wheel + 1, wr = wl + wheel + 1;
    slider(cr, p, wl, wb + 40, wr, "Hue", 100);
    slider(cr, p, wl, wb + 100, wr, "Chroma", 150);
    slider(cr, p, wl, wb + 160, wr, "Luminance", 35);
}

// Where each picture goes when every picture is shown at its own pixels,
// with its name and size above it, in rows `width` wide.
struct placed {
    const picture* pic;
    double x, y;
};

// Each box is at least 150 wide, so its caption fits, with 20 between boxes. A row wraps only when
// x > 0, so a picture wider than the row still gets a row of its own. Row height includes the 18
// pt caption. With width 1530 and boxes 150, 800 and 700, the third would end at 990 + 700 > 1530,
// so it starts a new row. An empty list gives height 0.
std::vector<placed> raw_layout(const std::vector<picture>& pictures, const picture_painter& p, double width,
                               double& height)
{
    std::vector<placed> out;
    double x = 0, y = 0, row_h = 0;
    for (const picture& pic : pictures) {
        const double w = p.width(pic.name) * pic.scale, h = p.height(pic.name) * pic.scale;
        const double box_w = std::max(w, 150.0);
        if (x > 0 && x + box_w > width) {
            x = 0;
            y += row_h + 20;
            row_h = 0;
        }
        out.push_back({&pic, x, y});
        row_h = std::max(row_h, h + 18);
        x += box_w + 20;
    }
    height = y + row_h;
    return out;
}

void raw_pictures(cairo_t* cr, const std::vector<placed>& layout, const picture_painter& p)
{
    for (const placed& at : layout) {
        const picture& pic = *at.pic;
        char label[96];
        // The caption gives the size after scaling, as drawn.
        std::snprintf(label, sizeof label, "%s  %.0f x %.0f px", pic.name.c_str(), p.width(pic.name) * pic.scale,
                      p.height(pic.name) * pic.scale);
        caption(cr, label, at.x, at.y);
        cairo_save(cr);
        // Each picture hangs 18 below its caption and is scaled about its own top-left corner.
        cairo_translate(cr, at.x, at.y + 18);
        cairo_scale(cr, pic.scale, pic.scale);
        p.draw(cr, pic.name, 0, 0);
        cairo_restore(cr);
    }
}

// Draws in a translated, scaled copy of the state and then restores it, so each section uses its
// own unscaled coordinates. At scale 2 it takes twice its height, which the section offsets
// reserve.
template <typename Draw>
void at_scale(cairo_t* cr, double x, double y, double scale, Draw draw)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    draw();
    cairo_restore(cr);
}

}  // namespace

std::vector<unsigned char> contact_sheet_png(const std::vector<picture>& pictures)
{
    const picture_painter p(pictures);
    // states_h is a 20 pt header plus 11 rows of 30, one row per icon, giving 350.
    constexpr double toolbar_h = 64, states_h = 20 + 11 * 30, panel_h = 668, section_gap = margin + 20;
    // The right column starts after a scale-1 toolbar plus two margins (566). The width then adds
    // the scale-2 toolbar and a margin: 1578.
    constexpr double left = margin, right = left + 494 + 2 * margin, width = right + 2 * 494 + margin;
    // The tops come out as 44, 216, 960 and, for the raw pictures, 2340.
    constexpr double y_toolbar = margin + 20, y_states = y_toolbar + 2 * toolbar_h + section_gap;
    constexpr double y_panel = y_states + 2 * states_h + section_gap, y_raw = y_panel + 2 * panel_h + section_gap;
    double raw_h = 0;
    const std::vector<placed> raw = raw_layout(pictures, p, width - 2 * margin, raw_h);

    // The height is rounded up so the last row of pictures and the bottom margin fit.
    picture_canvas sheet(width, std::ceil(y_raw + raw_h + margin), 1);
    cairo_t* cr = sheet.context();
    set_source(cr, style::panel);
    cairo_paint(cr);

    caption(cr, "interface scale 1", left, margin - 4);
    caption(cr, "interface scale 2", right, margin - 4);
    for (int scale = 1; scale <= 2; ++scale) {
        const double x = scale == 1 ? left : right;
        at_scale(cr, x, y_toolbar, scale, [&] { toolbar(cr, p); });
        at_scale(cr, x, y_states, scale, [&] { button_states(cr, p); });
        at_scale(cr, x, y_panel, scale, [&] { side_panel(cr, p, panel_h); });
    }
    // Section captions sit 20 above each section, inside the gap.
    caption(cr, "button states", left, y_states - 20);
    caption(cr, "side panel", left, y_panel - 20);
    caption(cr, "every picture at its own pixels", left, y_raw - 20);
    at_scale(cr, left, y_raw, 1, [&] { raw_pictures(cr, raw, p); });
    return sheet.png();
}

}  // namespace zt1::pictures
