#pragma once
#include "platform/vstgui/ccolor.h"
#include "platform/vstgui/crect.h"

namespace VSTGUI {

class CDrawContext;

// The small flat pictures of the kit's dialogs, drawn to fit `box` (in the
// context's coordinates) in one colour.
struct DialogGlyphs {
    static void folder(CDrawContext* context, const CRect& box, const CColor& color);
    static void file(CDrawContext* context, const CRect& box, const CColor& color);
    // An arrow pointing up and out of a folder: the parent folder.
    static void parentFolder(CDrawContext* context, const CRect& box, const CColor& color);
    // A triangle with an exclamation mark.
    static void warning(CDrawContext* context, const CRect& box, const CColor& color, const CColor& mark);
};

}  // namespace VSTGUI
