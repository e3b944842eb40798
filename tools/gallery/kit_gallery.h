#pragma once
// The UI kit's controls, each in a state that shows its look.
#include <string>

#include "platform/vstgui/cframe.h"

namespace zt1::tools {

// Labels, displays, text fields, buttons, sliders, the pad, the option menu,
// a scroll view, an auto-layout container and bitmaps, in `area` of the frame.
void add_kit_controls(VSTGUI::CFrame* frame, const VSTGUI::CRect& area);
// A message box and a file selector (showing `folder`) as the kit draws
// them in their dialogs, side by side in `area`.
void add_kit_dialogs(VSTGUI::CFrame* frame, const VSTGUI::CRect& area, const std::string& folder);

}  // namespace zt1::tools
