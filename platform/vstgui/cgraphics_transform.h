#pragma once
#include "platform/vstgui/crect.h"

namespace VSTGUI {

// Scale then translate: p' = (p.x * sx + dx, p.y * sy + dy). The kit needs
// no rotation or shear.
struct CGraphicsTransform {
    double sx = 1, sy = 1, dx = 0, dy = 0;

    CGraphicsTransform& translate(double x, double y) {
        dx += x;
        dy += y;
        return *this;
    }
    CGraphicsTransform& translate(const CPoint& p) { return translate(p.x, p.y); }
    CGraphicsTransform& scale(double x, double y) {
        sx *= x;
        sy *= y;
        dx *= x;
        dy *= y;
        return *this;
    }
    // This transform applied after `inner`.
    CGraphicsTransform operator*(const CGraphicsTransform& inner) const {
        return {sx * inner.sx, sy * inner.sy, sx * inner.dx + dx, sy * inner.dy + dy};
    }
    CGraphicsTransform inverse() const { return {1 / sx, 1 / sy, -dx / sx, -dy / sy}; }

    CPoint& transform(CPoint& p) const {
        p.x = p.x * sx + dx;
        p.y = p.y * sy + dy;
        return p;
    }
    CRect& transform(CRect& r) const {
        CPoint a = r.getTopLeft(), b = r.getBottomRight();
        transform(a);
        transform(b);
        r = CRect(a.x, a.y, b.x, b.y);
        return r.normalize();
    }
    bool isIdentity() const { return sx == 1 && sy == 1 && dx == 0 && dy == 0; }
};

}  // namespace VSTGUI
