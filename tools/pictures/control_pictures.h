#pragma once
// The pictures behind the editor's controls: button faces, the menu field,
// the slider handle and the panels. Sizes are those the editor draws them at.

#include <cstddef>
#include <vector>

namespace zt1::pictures {

// A button face `width` x 22 pt twice, normal above and pressed below, at
// scale 1 (the buttons load it at the platform's scale).
std::vector<unsigned char> button_png(double width);

// The menu field 185 x 22 pt at scale 2, closed or open; its arrow lies in
// the rightmost 17 pt and everything between the outer quarters is the same
// in every column, so the field stretches to any width.
std::vector<unsigned char> menu_png(bool open);

// The slider knob, 20 x 20 pt at scale 2: as tall as the slider's track, so
// it rides over the track's rounded ends.
std::vector<unsigned char> slider_handle_png();

// A panel background, cut into nine parts with 3-pt margins: flat panel
// grey, optionally with a hairline along its top edge.
std::vector<unsigned char> panel_png(bool top_hairline);

}  // namespace zt1::pictures
