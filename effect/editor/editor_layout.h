#pragma once
// Where the editor's views go, in points: the preview on the left, the
// right-hand column of fixed width with the toolbar on top and the
// scrollable side panel below it, and the controls inside that panel's
// content. Sizes of pictures come in as they are loaded, so the same
// arithmetic places the shipped pictures and any others.

#include "platform/vstgui/crect.h"

namespace zt1::editor_layout {

inline constexpr double column_width = 494;
inline constexpr double toolbar_height = 64;
// The side panel's content, less the panel's scrollbar.
inline constexpr double content_width = 482;
inline constexpr double content_height = 760;
inline constexpr double theme_row_top = 40;
inline constexpr double wheel_top = 108;
inline constexpr double slider_offsets[3] = {40, 100, 160};

// The frame of W x H points.
VSTGUI::CRect preview(double width, double height);
VSTGUI::CRect toolbar(double width);
VSTGUI::CRect side_panel(double width, double height);
VSTGUI::CRect side_panel_content();

// The theme row, from the size of the stretched menu picture.
VSTGUI::CRect theme_menu(const VSTGUI::CPoint& menu_picture);
VSTGUI::CRect theme_name_field(const VSTGUI::CPoint& menu_picture);
VSTGUI::CRect import_button(const VSTGUI::CPoint& menu_picture);
VSTGUI::CRect progress_bar(const VSTGUI::CPoint& menu_picture);
VSTGUI::CRect updated_label(const VSTGUI::CPoint& menu_picture);

// The wheel pad, one point larger than its picture, centred across the
// content; each edge rounded to a whole point.
VSTGUI::CRect color_wheel(const VSTGUI::CPoint& wheel_picture, double top = wheel_top);
// A slider row as wide as the wheel, `offset` below it, as high as the
// handle plus the text line above the track.
VSTGUI::CRect slider_row(const VSTGUI::CRect& wheel, double offset, double handle_height);

}  // namespace zt1::editor_layout
