#pragma once
#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/cdraw_context.h"

namespace VSTGUI {

class CFrame;

// A draw context whose surface is a new bitmap of its own.
class COffscreenContext : public CDrawContext {
public:
    // Null for an empty size. The frame may be null: drawing needs no window.
    // Made on a frame, the offscreen has at least the frame's zoom (at this
    // moment) in pixels per point, the larger of it and scaleFactor, so that
    // what it renders stays crisp when it is drawn into that frame; its size
    // in points is the same.
    static SharedPointer<COffscreenContext> create(CFrame* frame, CCoord width, CCoord height, double scaleFactor = 1.);

    CBitmap* getBitmap() const { return bitmap_; }

private:
    explicit COffscreenContext(SharedPointer<CBitmap> bitmap);
    SharedPointer<CBitmap> bitmap_;
};

}  // namespace VSTGUI
