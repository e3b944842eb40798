#pragma once
// The editor's own controls with the pictures embedded in every plug-in.
#include <memory>

#include "framework/icomponent_v1.h"
#include "platform/vstgui/cframe.h"

namespace zt1::tools {

// The preview pane showing a picture, the colour wheel, the slider rows and
// the download bar, in `area` of the frame; the preview reaches its host
// through `component`.
void add_editor_controls(VSTGUI::CFrame* frame, const VSTGUI::CRect& area, std::weak_ptr<icomponent_v1> component);
// The picture buttons in their states, the stretched menu field, the cached
// panel and the logo, in `area` of the frame.
void add_editor_pictures(VSTGUI::CFrame* frame, const VSTGUI::CRect& area);

}  // namespace zt1::tools
