/*
 * Loads a bitmap resource and, when it has platform pixels, sets their scale factor.
 */
#include "effect/controls/czt_bitmap.h"

namespace zt1 {

CZTBitmap::CZTBitmap(const VSTGUI::CResourceDescription& name, double scaleFactor) : CBitmap(name)
{
    if (VSTGUI::IPlatformBitmap* pixels = getPlatformBitmap()) pixels->setScaleFactor(scaleFactor);
}

}  // namespace zt1
