#include "effect/editor/editor_layout.h"

#include <cmath>

namespace zt1::editor_layout {

using VSTGUI::CPoint;
using VSTGUI::CRect;

namespace {

// The menu's left and right edges: centred as wide as the wheel picture
// plus one, then 15 points to the left to make room for the import button.
double menu_left(const CPoint& menu_picture) { return (content_width - (menu_picture.x + 1)) / 2 - 15; }
double menu_right(const CPoint& menu_picture) { return menu_left(menu_picture) + menu_picture.x + 1; }
double round_half_up(double v) { return std::floor(v + 0.5); }

}  // namespace

CRect preview(double width, double height) { return {0, 0, width - column_width, height}; }

CRect toolbar(double width) { return {width - column_width, 0, width, toolbar_height}; }

CRect side_panel(double width, double height) { return {width - column_width, toolbar_height, width, height}; }

CRect side_panel_content() { return {0, 0, content_width, content_height}; }

CRect theme_menu(const CPoint& menu_picture)
{
    return {menu_left(menu_picture), theme_row_top, menu_right(menu_picture), theme_row_top + menu_picture.y + 1};
}

CRect theme_name_field(const CPoint& menu_picture)
{
    CRect r = theme_menu(menu_picture);
    r.right -= 24;
    return r;
}

CRect import_button(const CPoint& menu_picture)
{
    const double r = menu_right(menu_picture);
    return {r + 6, theme_row_top, r + 30, theme_row_top + 22};
}

CRect progress_bar(const CPoint& menu_picture) { return {menu_left(menu_picture), 70, menu_right(menu_picture), 77}; }

CRect updated_label(const CPoint& menu_picture) { return {menu_left(menu_picture), 70, menu_right(menu_picture), 84}; }

CRect color_wheel(const CPoint& wheel_picture, double top)
{
    const double d = (content_width - (wheel_picture.x + 1)) / 2;
    return {round_half_up(d), round_half_up(top), round_half_up(wheel_picture.x + 1 + d),
            round_half_up(wheel_picture.y + 1 + top)};
}

CRect slider_row(const CRect& wheel, double offset, double handle_height)
{
    // Centred on the wheel, then moved down by half of both heights: its top
    // is the wheel's bottom plus the offset.
    const double height = handle_height + 18;
    const CPoint c = wheel.getCenter();
    CRect row(wheel.left, c.y - height / 2, wheel.right, c.y + height / 2);
    row.offset(0, (wheel.getHeight() + height) / 2 + offset);
    return row;
}

}  // namespace zt1::editor_layout
