#pragma once
// Paths whose corners are rounded with one radius, the way every outline of
// the editor's pictures turns a corner.

#include <cairo.h>

#include <initializer_list>

namespace zt1::pictures {

struct point {
    double x, y;
};

// A polyline through `points` whose inner corners are circular arcs that
// leave each edge `radius` before the corner (less on edges too short for
// it); `closed` rounds the first and last corner too and closes the path.
void trace_rounded(cairo_t* cr, std::initializer_list<point> points, double radius, bool closed);

// A rectangle with rounded corners.
void trace_rounded_rect(cairo_t* cr, double x, double y, double width, double height, double radius);

}  // namespace zt1::pictures
