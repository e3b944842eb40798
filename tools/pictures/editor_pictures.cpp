/*
 * Builds the list of every picture the editor loads, each with its file name, its scale in pixels
 * per point and PNG bytes from the control, icon, logo and placeholder drawers, then returns it
 * sorted by name. Scale-1 entries are drawn a second time by the same code at scale 2 under the
 * "@2x" name, and picture_painter later pairs the two by name.
 */
#include "pictures/editor_pictures.h"

#include <algorithm>

#include "pictures/control_pictures.h"
#include "pictures/icon_sheet.h"
#include "pictures/logo_picture.h"
#include "pictures/placeholder_picture.h"

namespace zt1::pictures {

std::vector<picture> editor_pictures()
{
    // Each entry's scale must be the scale its bytes were drawn at (button_png(23, 2) and
    // button_icon are 2, button_icon_scale_1 and panel_png(..., 1) are 1), or its size in points
    // comes out wrong wherever it is measured.
    std::vector<picture> all{
        {"theme_not_available.png", 2, placeholder_png("Theme not available")},
        {"theme_nicht_verfuegbar.png", 2, placeholder_png("Theme nicht verfügbar")},
        {"preset_menu.png", 2, menu_png(false)},
        {"preset_menu_clicked.png", 2, menu_png(true)},
        {"slider_handle.png", 2, slider_handle_png()},
        {"button.png", 1, button_png(23, 1)},
        {"button@2x.png", 2, button_png(23, 2)},
        {"button_lut.png", 1, button_png(46, 1)},
        {"button_lut@2x.png", 2, button_png(46, 2)},
        {"icon_load.png", 2, icon_sheet_png(glyph::folder, button_icon, active_glyphs)},
        {"help.png", 2, icon_sheet_png(glyph::question, button_icon, active_glyphs)},
        {"save.png", 2, icon_sheet_png(glyph::floppy, button_icon, active_glyphs)},
        {"delete.png", 2, icon_sheet_png(glyph::trash, button_icon, active_glyphs)},
        {"delete_disabled.png", 2, icon_sheet_png(glyph::trash, button_icon, disabled_glyphs)},
        {"lut_export.png", 2, icon_sheet_png(glyph::export_lut, lut_button_icon, active_glyphs)},
        {"close.png", 2, icon_sheet_png(glyph::cross, button_icon, active_glyphs)},
        {"reset.png", 2, icon_sheet_png(glyph::reset, button_icon, active_glyphs)},
        {"bypass.png", 2, icon_sheet_png(glyph::power, button_icon, active_glyphs)},
        {"step_back.png", 1, icon_sheet_png(glyph::undo, button_icon_scale_1, active_glyphs)},
        {"step_back@2x.png", 2, icon_sheet_png(glyph::undo, button_icon, active_glyphs)},
        {"step_forward.png", 1, icon_sheet_png(glyph::redo, button_icon_scale_1, active_glyphs)},
        {"step_forward@2x.png", 2, icon_sheet_png(glyph::redo, button_icon, active_glyphs)},
        {"logo_small.png", 2, logo_png()},
        // The side panel and the toolbar's lower row, its upper row, and the plain panel.
        {"panel_first.png", 1, panel_png(true, 1)},
        {"panel_first@2x.png", 2, panel_png(true, 2)},
        {"panel_top.png", 1, panel_png(false, 1)},
        {"panel_top@2x.png", 2, panel_png(false, 2)},
        {"panel.png", 1, panel_png(false, 1)},
        {"panel@2x.png", 2, panel_png(false, 2)},
    };
    std::sort(all.begin(), all.end(), [](const picture& a, const picture& b) { return a.name < b.name; });
    return all;
}

}  // namespace zt1::pictures
