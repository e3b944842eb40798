/*
 * Draws one glyph four times onto a sheet two cells wide and two high; each cell is clipped and
 * shifted so that the glyph's button coordinates land where the button will show that cell, each
 * in its own colour.
 */
#include "pictures/icon_sheet.h"

#include <cmath>

#include "pictures/picture_canvas.h"

namespace zt1::pictures {

std::vector<unsigned char> icon_sheet_png(glyph g, const icon_layout& layout, const glyph_colours& colours)
{
    constexpr double cell_height = 22;
    picture_canvas canvas(layout.cell_width * 2, cell_height * 2, layout.scale);
    // cell_left is where the button puts the cell: 23-pt button, 22-pt cell gives floor(0.5 + 0.5)
    // = 1; the LUT layout gives 0.
    cairo_t* cr = canvas.context();
    // Where the button puts the cell's left edge: glyphs are drawn in button coordinates.
    const double cell_left = std::floor((layout.button_width - layout.cell_width) / 2 + 0.5);
    const colour cells[2][2] = {{colours.off, colours.off_hover}, {colours.on, colours.on_hover}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            cairo_save(cr);
            cairo_rectangle(cr, column * layout.cell_width, row * cell_height, layout.cell_width, cell_height);
            // The clip keeps strokes that reach past a cell's edge out of its neighbour.
            cairo_clip(cr);
            // Shifting by -cell_left turns button x into cell x: glyph x 1 lands on the cell's
            // left edge.
            cairo_translate(cr, column * layout.cell_width - cell_left, row * cell_height);
            set_source(cr, cells[row][column]);
            draw_glyph(cr, g);
            cairo_restore(cr);
        }
    return canvas.png();
}

}  // namespace zt1::pictures
