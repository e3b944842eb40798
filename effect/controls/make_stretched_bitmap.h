#pragma once
// A picture made wider by repeating one column: the theme menu's background.

#include "platform/vstgui/cbitmap.h"

namespace VSTGUI {
class CFrame;
}

namespace zt1 {

// The source's outer quarters (whole points) kept at both ends, its column at
// the left quarter repeated between them, newWidth points wide and the
// source's whole-point height. Rendered on the frame (at its zoom); null
// without a source or for an empty result.
VSTGUI::SharedPointer<VSTGUI::CBitmap> make_stretched_bitmap(VSTGUI::CFrame* frame, VSTGUI::CBitmap* source,
                                                             int newWidth);

}  // namespace zt1
