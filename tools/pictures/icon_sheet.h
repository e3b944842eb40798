#pragma once
// A button icon as the editor's buttons draw it: four cells in two rows and
// two columns, the upper row off, the lower row on, the left column normal,
// the right column hovered. A cell is 22 pt high; the button centres it,
// rounding its edges, so a cell of even width sits at a whole point.

#include <cstddef>
#include <vector>

#include "pictures/icon_glyphs.h"
#include "pictures/picture_style.h"

namespace zt1::pictures {

struct glyph_colours {
    colour off, off_hover, on, on_hover;
};

inline constexpr glyph_colours active_glyphs{style::glyph, style::glyph_hover, style::glyph_on, style::glyph_on_hover};
// A disabled button reads the same in every state.
inline constexpr glyph_colours disabled_glyphs{style::glyph_disabled, style::glyph_disabled, style::glyph_disabled,
                                               style::glyph_disabled};

struct icon_layout {
    double button_width;  // points
    double cell_width;    // points, even
    double scale;         // pixels per point
};

// Toolbar and import buttons (23 x 22 pt; the import button's 24 pt centre
// the cell at the same place), and the 46 x 22 pt LUT button. The undo and
// redo sheets are loaded at scale 1: button_icon is their "@2x" twin.
inline constexpr icon_layout button_icon{23, 22, 2};
inline constexpr icon_layout button_icon_scale_1{23, 22, 1};
inline constexpr icon_layout lut_button_icon{46, 46, 2};

std::vector<unsigned char> icon_sheet_png(glyph g, const icon_layout& layout, const glyph_colours& colours);

}  // namespace zt1::pictures
