#pragma once
// The editor's own controls with the pictures embedded in every plug-in.
#include <memory>

#include "framework/icomponent_v1.h"
#include "platform/vstgui/cframe.h"

namespace zt1::tools {

// The preview pane showing a picture, and the editor's controls, in `area`
// of the frame; the preview reaches its host through `component`.
void add_editor_controls(VSTGUI::CFrame* frame, const VSTGUI::CRect& area, std::weak_ptr<icomponent_v1> component);

}  // namespace zt1::tools
