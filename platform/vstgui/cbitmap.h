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
class CBitmap : public CBaseObject {
public:
    CBitmap() = default;
    // The module's PNG resource of that name, at scale factor 1.
    explicit CBitmap(const CResourceDescription& desc);
    // A transparent bitmap of that many points at that scale factor.
    CBitmap(CCoord width, CCoord height);
    CBitmap(const CPoint& size, double scaleFactor);
    explicit CBitmap(IPlatformBitmap* platformBitmap);

    // PNG bytes in memory.
    static SharedPointer<CBitmap> fromPNG(const void* data, std::size_t size, double scaleFactor = 1);

    // Draws the bitmap's point `offset` at the top left of `rect`, clipped to `rect`.
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0),
                      float alpha = 1.f);

    CCoord getWidth() const;
    CCoord getHeight() const;
    CPoint getSize() const { return {getWidth(), getHeight()}; }
    bool isEmpty() const { return !platformBitmap_; }

    IPlatformBitmap* getPlatformBitmap() const { return platformBitmap_; }
    void setPlatformBitmap(IPlatformBitmap* bitmap) { platformBitmap_ = bitmap; }
    const CResourceDescription& getResourceDescription() const { return resource_; }

private:
    CResourceDescription resource_;
    SharedPointer<IPlatformBitmap> platformBitmap_;
};

}  // namespace VSTGUI
