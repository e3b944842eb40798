#pragma once
// The editor's look in one place: the colours and measures (in points) that
// every picture shares, so buttons, menus and icons read as one family.

#include <cairo.h>

namespace zt1::pictures {

struct colour {
    unsigned char r, g, b, a = 255;
};

inline void set_source(cairo_t* cr, colour c)
{
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

namespace style {

// The editor's own colours: frame and panels, text, the download bar.
inline constexpr colour panel{47, 47, 47};
inline constexpr colour text{200, 200, 200};
inline constexpr colour accent{26, 186, 0};

// Icon glyphs: off, hovered (brighter), on (the accent), on and hovered.
inline constexpr colour glyph{182, 182, 182};
inline constexpr colour glyph_hover{250, 250, 250};
inline constexpr colour glyph_on{38, 196, 10};
inline constexpr colour glyph_on_hover{128, 240, 96};
inline constexpr colour glyph_disabled{88, 88, 88};

// Button faces: raised a step above the panel, pressed sunk below it.
inline constexpr colour button_face{64, 64, 64};
inline constexpr colour button_edge{76, 76, 76};
inline constexpr colour pressed_face{31, 31, 31};
inline constexpr colour pressed_shadow{20, 20, 20};

// Fields (the preset and theme menus): a well darker than the panel.
inline constexpr colour field_face{30, 30, 30};
inline constexpr colour field_edge{74, 74, 74};

// One stroke width for every line of every glyph, on whole-point edges.
inline constexpr double stroke = 1.0;
// Corners of glyph outlines, and of buttons and fields.
inline constexpr double glyph_corner = 1.5;
inline constexpr double control_corner = 3.0;

}  // namespace style
}  // namespace zt1::pictures
