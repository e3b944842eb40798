#pragma once
// The pictures behind the editor's controls: button faces, the menu field,
// the slider handle and the panels. Sizes are those the editor draws them at.

#include <cstddef>
#include <vector>

namespace zt1::pictures {

// A button face `width` x 22 pt twice, normal above and pressed below. The
// buttons load it at scale 1, with its scale-2 twin as "@2x" for zoom 2.
std::vector<unsigned char> button_png(double width, double scale);

// The menu field 185 x 22 pt at scale 2, closed or open; its arrow lies in
// the rightmost 17 pt and everything between the outer quarters is the same
// in every column, so the field stretches to any width.
std::vector<unsigned char> menu_png(bool open);

// The slider knob, 20 x 20 pt at scale 2: as tall as the slider's track, so
// it rides over the track's rounded ends.
std::vector<unsigned char> slider_handle_png();

// A panel background, 16 x 16 pt cut into nine parts with 3-pt margins: flat
// panel grey, optionally with a 1-pt hairline along its top edge; loaded at
// scale 1, with its scale-2 twin as "@2x".
std::vector<unsigned char> panel_png(bool top_hairline, double scale);

}  // namespace zt1::pictures
