#pragma once
#include "platform/win32/message_box.h"

namespace VSTGUI {

// The platform layer's message boxes, drawn by the kit: a modal dialog over
// the frame inside the box's owner window (centred over the owner when no
// frame of the kit is in it), answered by a click on a button, Enter (the
// marked button) or Escape and the window's close button (the second
// button, or the only one). Every plug-in module installs it at load; the
// kit installs it too when a frame first opens in a native window, for
// programs that are no plug-in. The layer asks it only while a display is
// connected and no scripted presenter is installed.
int showKitMessageBox(const zt1::win32::message_box_request& request);
// Installs showKitMessageBox as the layer's drawer (once; later calls do nothing).
void installMessageBoxDrawer();

}  // namespace VSTGUI
