#pragma once
#include "framework/image.h"
#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/shared_pointer.h"

namespace zt1 {

// A bitmap of the image's width x height pixels at scale factor 1 showing the
// image upright (bottom-up images are turned). Every format converts with its
// own channel order; values beyond a channel's range are clamped (NaN is 0).
// A bitmap that cannot be made, or whose pixels cannot be locked, is blank.
VSTGUI::SharedPointer<VSTGUI::CBitmap> makeImageBitmap(const image& source);

}  // namespace zt1
