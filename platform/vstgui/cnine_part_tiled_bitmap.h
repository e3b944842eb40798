#pragma once
#include "platform/vstgui/cbitmap.h"

namespace VSTGUI {

// Widths of the four fixed edges of a nine-part picture, in points.
struct CNinePartTiledDescription {
    CCoord left = 0;
    CCoord top = 0;
    CCoord right = 0;
    CCoord bottom = 0;

    constexpr CNinePartTiledDescription() = default;
    constexpr CNinePartTiledDescription(CCoord l, CCoord t, CCoord r, CCoord b)
        : left(l), top(t), right(r), bottom(b) {}
    friend constexpr bool operator==(const CNinePartTiledDescription&, const CNinePartTiledDescription&) = default;
};

// A picture that fills any rectangle: its corners drawn as they are, its
// edges repeated along the sides and its middle repeated over the rest.
// Edges wider than half the rectangle shrink to fit. Made by name, it takes
// the picture's "@2x" representation too (see CBitmap); made from a platform
// bitmap it has that one only (addBitmap adds more).
class CNinePartTiledBitmap : public CBitmap {
public:
    CNinePartTiledBitmap(const CResourceDescription& desc, const CNinePartTiledDescription& offsets);
    CNinePartTiledBitmap(IPlatformBitmap* platformBitmap, const CNinePartTiledDescription& offsets);

    // Fills `rect`; the source offset is not used.
    void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0),
              float alpha = 1.f) override;

    void setPartOffsets(const CNinePartTiledDescription& offsets) { offsets_ = offsets; }
    const CNinePartTiledDescription& getPartOffsets() const { return offsets_; }

private:
    CNinePartTiledDescription offsets_;
};

}  // namespace VSTGUI
