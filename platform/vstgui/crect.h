/*
 * An axis-aligned rectangle stored as its four edges, with size queries, in-place moves and
 * resizing, intersection, union and hit tests. Each mutator returns the rectangle itself so calls
 * can be chained. Width and height are derived from the edges, so a reversed rectangle has a
 * negative size until normalize swaps its edges.
 */
#pragma once
#include <algorithm>
#include <cmath>

#include "platform/vstgui/cpoint.h"

namespace VSTGUI {

// Left and top are inside, right and bottom are just outside.
struct CRect {
    CCoord left = 0;
    CCoord top = 0;
    CCoord right = 0;
    CCoord bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}
    // The second point is a size, not a corner: origin (10, 20) with size (30, 5) gives the edges
    // 10, 20, 40, 25.
    constexpr CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y) {}

    constexpr CCoord getWidth() const { return right - left; }
    constexpr CCoord getHeight() const { return bottom - top; }
    CRect& setWidth(CCoord w) {
        right = left + w;
        return *this;
    }
    CRect& setHeight(CCoord h) {
        bottom = top + h;
        return *this;
    }
    CPoint getTopLeft() const { return {left, top}; }
    CPoint getBottomRight() const { return {right, bottom}; }
    CPoint getSize() const { return {getWidth(), getHeight()}; }
    CPoint getCenter() const { return {left + getWidth() / 2, top + getHeight() / 2}; }
    // Uses "not greater" so that a zero-width or zero-height rectangle counts as empty, and so
    // does any rectangle with a NaN edge.
    bool isEmpty() const { return !(right > left) || !(bottom > top); }

    CRect& offset(CCoord dx, CCoord dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    CRect& offset(const CPoint& d) { return offset(d.x, d.y); }
    CRect& moveTo(CCoord x, CCoord y) { return offset(x - left, y - top); }
    CRect& moveTo(const CPoint& p) { return moveTo(p.x, p.y); }
    CRect& originize() { return moveTo(0, 0); }
    // Positive amounts shrink from both sides, so the width drops by 2 * dx. Nothing stops the
    // rectangle from turning inside out.
    CRect& inset(CCoord dx, CCoord dy) {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        return *this;
    }
    CRect& extend(CCoord dx, CCoord dy) { return inset(-dx, -dy); }
    CRect& normalize() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
        return *this;
    }
    // Intersection; an empty result keeps left <= right and top <= bottom.
    CRect& bound(const CRect& o) {
        left = std::max(left, o.left);
        top = std::max(top, o.top);
        // Right is computed after left has been updated, so when the rectangles do not overlap,
        // right collapses onto the new left: (0, 0, 10, 10) bound by (20, 0, 30, 10) gives (20, 0,
        // 20, 10).
        right = std::max(left, std::min(right, o.right));
        bottom = std::max(top, std::min(bottom, o.bottom));
        return *this;
    }
    CRect& unite(const CRect& o) {
        // An empty rectangle adds nothing, so its position is never taken into the union.
        if (o.isEmpty()) return *this;
        if (isEmpty()) return *this = o;
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
        return *this;
    }
    // Grows the rectangle outwards to whole coordinates.
    CRect& makeIntegral() {
        left = std::floor(left);
        top = std::floor(top);
        right = std::ceil(right);
        bottom = std::ceil(bottom);
        return *this;
    }

    // The half-open test follows the edge rule: a point on the shared edge of two adjacent
    // rectangles lies in only one of them.
    bool pointInside(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool rectOverlap(const CRect& o) const {
        return right > o.left && left < o.right && bottom > o.top && top < o.bottom;
    }
    bool rectInside(const CRect& o) const {
        return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
    }

    friend bool operator==(const CRect&, const CRect&) = default;
};

}  // namespace VSTGUI
