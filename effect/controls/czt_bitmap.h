#pragma once
// A picture of the plug-in's PNG resources at a scale factor of its own.

#include "platform/vstgui/cbitmap.h"

namespace zt1 {

// The editor's pictures drawn at scale 2 (icons, slider handle, menu and
// wheel pictures) are loaded with scaleFactor 2, so a 40-pixel picture is 20
// points wide; those at scale 1 keep 1 (and their "@2x" representation).
class CZTBitmap : public VSTGUI::CBitmap {
public:
    CZTBitmap(const VSTGUI::CResourceDescription& name, double scaleFactor);
};

}  // namespace zt1
