#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/vstgui/cbase_object.h"
#include "platform/vstgui/cresource_description.h"
#include "platform/vstgui/crect.h"
#include "platform/vstgui/iplatform_bitmap.h"
#include "platform/vstgui/shared_pointer.h"

namespace VSTGUI {

class CDrawContext;

// A picture with a size in points: its platform bitmap's pixels divided by
// the scale factor. A picture that cannot be found or decoded leaves the
// bitmap empty (no platform bitmap, size 0, draws nothing).
//
// Crisp at every interface scale (the frame's zoom): geometry stays in
// points, only the pixels behind it change.
// - A bitmap may hold further representations of the same picture at other
//   scale factors (addBitmap). Drawing uses the one whose scale factor lies
//   nearest to the context's pixels per point (the frame's zoom, or an
//   offscreen's scale), the higher one on a tie: so a scale-1 picture with a
//   scale-2 representation shows the latter at zoom 1.5 and above. Size,
//   pixel access and getPlatformBitmap stay with the first representation;
//   one whose size in points no longer matches it (its scale factor was
//   changed) is not drawn.
// - A bitmap loaded by the name "name.png" also takes "name@2x.png" as its
//   scale-2 representation when the resources hold one. The editor's
//   scale-1 pictures come with one.
// - An offscreen made on a frame renders at no less than the frame's zoom
//   (see COffscreenContext), so renderings cached at "scale factor 1" are
//   crisp when drawn into that frame.
// - Whole points map to whole pixels at zoom 2: a picture drawn at whole
//   points with one picture pixel per device pixel is copied exactly.
class CBitmap : public CBaseObject {
public:
    CBitmap() = default;
    // The module's PNG resource of that name, at scale factor 1, with its
    // "@2x" representation when there is one.
    explicit CBitmap(const CResourceDescription& desc);
    // A transparent bitmap of that many points at that scale factor.
    CBitmap(CCoord width, CCoord height);
    CBitmap(const CPoint& size, double scaleFactor);
    explicit CBitmap(IPlatformBitmap* platformBitmap);

    // PNG bytes in memory; bytes that are no PNG picture, or one larger
    // than the decoder accepts (IPlatformBitmap::createFromMemory), give an
    // empty bitmap.
    static SharedPointer<CBitmap> fromPNG(const void* data, std::size_t size, double scaleFactor = 1);

    // Draws the bitmap's point `offset` at the top left of `rect`, clipped to `rect`.
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0), float alpha = 1.f);

    CCoord getWidth() const;
    CCoord getHeight() const;
    CPoint getSize() const { return {getWidth(), getHeight()}; }
    bool isEmpty() const { return !platformBitmap_; }

    IPlatformBitmap* getPlatformBitmap() const { return platformBitmap_; }
    // Replaces the picture: further representations are dropped.
    void setPlatformBitmap(IPlatformBitmap* bitmap);
    // Another representation of the same picture (same size in points, other
    // scale factor); false when it does not fit or the bitmap is empty.
    bool addBitmap(IPlatformBitmap* bitmap);
    // The representation drawn at that many pixels per point; null when empty.
    IPlatformBitmap* getBestPlatformBitmapForScaleFactor(double scaleFactor) const;
    std::size_t getNumBitmaps() const { return platformBitmap_ ? 1 + representations_.size() : 0; }
    const CResourceDescription& getResourceDescription() const { return resource_; }

private:
    CResourceDescription resource_;
    SharedPointer<IPlatformBitmap> platformBitmap_;
    std::vector<SharedPointer<IPlatformBitmap>> representations_;
};

}  // namespace VSTGUI
