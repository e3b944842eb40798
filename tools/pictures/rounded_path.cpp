#include "pictures/rounded_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zt1::pictures {

namespace {

double length(point p) { return std::hypot(p.x, p.y); }

// The arc from the edge into `corner` to the edge out of it, as one cubic.
void round_corner(cairo_t* cr, point before, point corner, point after, double radius)
{
    const point in{before.x - corner.x, before.y - corner.y};
    const point out{after.x - corner.x, after.y - corner.y};
    const double in_length = length(in), out_length = length(out);
    const double t = std::min({radius, in_length / 2, out_length / 2});
    const point u{in.x / in_length, in.y / in_length};
    const point v{out.x / out_length, out.y / out_length};
    const point start{corner.x + u.x * t, corner.y + u.y * t};
    const point end{corner.x + v.x * t, corner.y + v.y * t};
    // Interior angle a; the fillet of tangent length t has radius t tan(a/2)
    // and turns by pi - a, whose cubic handles are 4/3 tan(turn/4) radii long.
    const double a = std::acos(std::clamp(u.x * v.x + u.y * v.y, -1.0, 1.0));
    const double turn = std::numbers::pi - a;
    const double handle = 4.0 / 3.0 * std::tan(turn / 4) * t * std::tan(a / 2);
    cairo_line_to(cr, start.x, start.y);
    cairo_curve_to(cr, start.x - u.x * handle, start.y - u.y * handle, end.x - v.x * handle, end.y - v.y * handle,
                   end.x, end.y);
}

}  // namespace

void trace_rounded(cairo_t* cr, std::initializer_list<point> points, double radius, bool closed)
{
    const std::vector<point> p(points);
    const std::size_t n = p.size();
    if (n < 2) return;
    if (!closed) {
        cairo_move_to(cr, p[0].x, p[0].y);
        for (std::size_t i = 1; i + 1 < n; ++i) round_corner(cr, p[i - 1], p[i], p[i + 1], radius);
        cairo_line_to(cr, p[n - 1].x, p[n - 1].y);
        return;
    }
    // Start halfway along the last edge so every corner is rounded.
    cairo_move_to(cr, (p[n - 1].x + p[0].x) / 2, (p[n - 1].y + p[0].y) / 2);
    for (std::size_t i = 0; i < n; ++i) round_corner(cr, p[(i + n - 1) % n], p[i], p[(i + 1) % n], radius);
    cairo_close_path(cr);
}

void trace_rounded_rect(cairo_t* cr, double x, double y, double width, double height, double radius)
{
    trace_rounded(cr, {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}, radius, true);
}

}  // namespace zt1::pictures
