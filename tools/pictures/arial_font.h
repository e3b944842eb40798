#pragma once
// The "Arial" of the editor's texts, as fontconfig resolves it here. Only a
// face with Arial's metrics is taken (Arial itself or Liberation Sans, from
// the Debian package fonts-liberation2), so words measure as they do on
// Windows; drawn with fixed font options, so no local font setting changes
// a single pixel.

#include <cairo.h>

namespace zt1::pictures {

// Selects Arial (bold or regular) at `size` points on the context. Throws
// std::runtime_error when no metric-compatible face is installed.
void select_arial(cairo_t* cr, bool bold, double size);

// Width of `text` (its advance) in the selected font, in user units.
double text_advance(cairo_t* cr, const char* text);

}  // namespace zt1::pictures
