#pragma once
// The toolbar's icon family: line glyphs of one stroke width with round caps
// and joins, about 14 pt tall, drawn in button coordinates: a 23 x 22 pt
// button, centred on x = 11.5 and y = 11 (the LUT glyph on a 46 x 22 button).
// Horizontal and vertical strokes lie on half points, so their edges fall on
// whole points: crisp at scale 2, and at scale 1 after halving.

#include <cairo.h>

namespace zt1::pictures {

enum class glyph {
    folder,      // import a theme from a folder
    question,    // open the manual
    floppy,      // save the preset
    trash,       // delete the preset
    export_lut,  // an arrow out of a tray and the word "LUT"
    cross,       // reset and close
    reset,       // an arrow turning back
    power,       // bypass
    undo,
    redo,
};

// Draws the glyph with the context's current source.
void draw_glyph(cairo_t* cr, glyph g);

}  // namespace zt1::pictures
