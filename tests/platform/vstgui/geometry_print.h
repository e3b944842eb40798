#pragma once
#include <ostream>

#include "platform/vstgui/crect.h"

// Readable points and rectangles in test failures.
namespace VSTGUI {
inline void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace VSTGUI
