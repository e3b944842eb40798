#pragma once
#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/cdraw_context.h"

namespace VSTGUI {

class CFrame;

// A draw context whose surface is a new bitmap of its own.
class COffscreenContext : public CDrawContext {
public:
    // Null for an empty size. The frame may be null: drawing needs no window.
    static SharedPointer<COffscreenContext> create(CFrame* frame, CCoord width, CCoord height,
                                                   double scaleFactor = 1.);

    CBitmap* getBitmap() const { return bitmap_; }

private:
    explicit COffscreenContext(SharedPointer<CBitmap> bitmap);
    SharedPointer<CBitmap> bitmap_;
};

}  // namespace VSTGUI
