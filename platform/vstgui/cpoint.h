/*
 * A point or offset in kit coordinates. The in-place forms change the point and return it, so
 * calls can be chained, and the compound operators reuse offset.
 */
#pragma once

namespace VSTGUI {

// Kit coordinates are points; the frame's zoom maps them to pixels.
using CCoord = double;

struct CPoint {
    CCoord x = 0;
    CCoord y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(CCoord x_, CCoord y_) : x(x_), y(y_) {}

    CPoint& offset(CCoord dx, CCoord dy) {
        x += dx;
        y += dy;
        return *this;
    }
    CPoint& offset(const CPoint& d) { return offset(d.x, d.y); }
    // Sets both coordinates at once and returns the point, so p(3, 4) makes p equal to (3, 4).
    CPoint& operator()(CCoord x_, CCoord y_) {
        x = x_;
        y = y_;
        return *this;
    }

    CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
    CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
    CPoint operator-() const { return {-x, -y}; }
    CPoint& operator+=(const CPoint& o) { return offset(o.x, o.y); }
    CPoint& operator-=(const CPoint& o) { return offset(-o.x, -o.y); }
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

}  // namespace VSTGUI
