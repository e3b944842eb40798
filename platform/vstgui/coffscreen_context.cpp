/*
 * Creates draw contexts that render into a bitmap they hold. The bitmap is sized in points; a
 * non-positive scale becomes 1, and given a frame the scale rises to at least its zoom.
 */
#include "platform/vstgui/coffscreen_context.h"

#include <algorithm>

#include "platform/vstgui/cframe.h"

namespace VSTGUI {

// The base context draws on the bitmap's platform surface; bitmap_ holds a reference, so the
// bitmap lives as long as the context.
COffscreenContext::COffscreenContext(SharedPointer<CBitmap> bitmap)
    : CDrawContext(bitmap->getPlatformBitmap()->getSurface(), bitmap->getPlatformBitmap()->getScaleFactor())
    , bitmap_(std::move(bitmap)) {}

SharedPointer<COffscreenContext> COffscreenContext::create(CFrame* frame, CCoord width, CCoord height,
                                                           double scaleFactor) {
    // Written as negations so that NaN sizes and NaN scales are rejected as well.
    if (!(width > 0) || !(height > 0)) return nullptr;
    if (!(scaleFactor > 0)) scaleFactor = 1;
    if (frame) scaleFactor = std::max(scaleFactor, frame->getZoom());
    auto bitmap = makeOwned<CBitmap>(CPoint(width, height), scaleFactor);
    if (bitmap->isEmpty()) return nullptr;
    return owned(new COffscreenContext(std::move(bitmap)));
}

}  // namespace VSTGUI
