/*
 * Records an outline as an ordered list of elements, each an operation with a rectangle and an
 * optional corner radius, which a draw context replays in order to fill or stroke. The path only
 * stores what it is given; it does no geometry and no validation.
 */
#pragma once
#include <vector>

#include "platform/vstgui/cbase_object.h"
#include "platform/vstgui/crect.h"

namespace VSTGUI {

// A recorded outline that a draw context fills or strokes.
class CGraphicsPath : public CBaseObject {
public:
    enum class Op { moveTo, lineTo, rect, ellipse, roundRect, close };
    struct Element {
        Op op;
        CRect rect;  // rect, ellipse, roundRect; point in left/top for moveTo/lineTo
        CCoord radius = 0;
    };

    // The point is stored in both corners, a rectangle of zero size.
    void beginSubpath(const CPoint& p) { elements_.push_back({Op::moveTo, CRect(p.x, p.y, p.x, p.y)}); }
    void addLine(const CPoint& p) { elements_.push_back({Op::lineTo, CRect(p.x, p.y, p.x, p.y)}); }
    void closeSubpath() { elements_.push_back({Op::close, {}}); }
    void addRect(const CRect& r) { elements_.push_back({Op::rect, r}); }
    void addEllipse(const CRect& r) { elements_.push_back({Op::ellipse, r}); }
    // The radius is kept only here; other elements leave it at 0.
    void addRoundRect(const CRect& r, CCoord radius) { elements_.push_back({Op::roundRect, r, radius}); }

    const std::vector<Element>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }

private:
    std::vector<Element> elements_;
};

}  // namespace VSTGUI
