#pragma once
// A nine-part background rendered once per size and then drawn from a cache.

#include <map>
#include <utility>

#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/cnine_part_tiled_bitmap.h"

namespace VSTGUI {
class CFrame;
}

namespace zt1 {

// Has no pixels of its own: it draws the rendering prepared for the exact
// size of the rectangle it is asked to fill. A size never prepared shows a
// marker outline instead of rendering the nine parts while drawing.
class CCachedNinePartTiledBitmap : public VSTGUI::CBitmap {
public:
    // Keeps the nine-part bitmap (made with makeOwned) for its renderings.
    explicit CCachedNinePartTiledBitmap(VSTGUI::SharedPointer<VSTGUI::CNinePartTiledBitmap> source);

    // Renders the source at width x height points unless that size is cached.
    // On a frame the rendering takes the frame's zoom (crisp when drawn there).
    void prepare(VSTGUI::CFrame* frame, double width, double height);
    bool isPrepared(double width, double height) const { return cache_.count({width, height}) != 0; }
    // The cached rendering of that size, null when none.
    VSTGUI::CBitmap* getPrepared(double width, double height) const;
    VSTGUI::CNinePartTiledBitmap* getSource() const { return source_; }

    void draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
              const VSTGUI::CPoint& offset = VSTGUI::CPoint(0, 0), float alpha = 1.f) override;

private:
    std::map<std::pair<double, double>, VSTGUI::SharedPointer<VSTGUI::CBitmap>> cache_;
    VSTGUI::SharedPointer<VSTGUI::CNinePartTiledBitmap> source_;
};

}  // namespace zt1
