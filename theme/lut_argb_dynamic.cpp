/*
 * Holds a colour table whose edge length is set at run time as one flat vector, and converts it to
 * and from the fixed 32-edge table. The constructor keeps points at edge cubed, and
 * reset_to_identity and resample first call check_shape, because edge and points are public and
 * can drift apart. resample builds one list of steps and uses it for red, green and blue, blending
 * eight corners for each target point.
 */
#include "theme/lut_argb_dynamic.h"

#include <algorithm>
#include <stdexcept>

namespace zt1 {

namespace {

// Past this edge N^3 no longer fits 64 bits.
constexpr std::uint64_t largest_edge = 2097151;

// Callers keep edge within largest_edge before calling this, so the product stays inside 64 bits.
std::uint64_t point_count(std::uint64_t edge) { return edge * edge * edge; }

argb_color lerp(const argb_color& lower, const argb_color& upper, float f) { return (upper - lower) * f + lower; }

// Lower grid index and fraction of target index t on one axis.
struct axis_step {
    std::uint64_t t0;
    float f;
};

// For each target index t, gives the source cell t falls in and the fraction inside it. t0 is
// capped at source_edge - 2 so that t0 + 1 stays on the grid, and the top index gets f near 1
// instead. Example, source 32 and target 17: s = 31 * 0.0625 = 1.9375; t = 1 gives t0 = 1 and f
// near 0.9375; t = 16 gives p = 31, t0 = 30 and f near 1.
std::vector<axis_step> axis_steps(std::uint64_t source_edge, std::uint64_t target_edge)
{
    const float n1 = static_cast<float>(source_edge - 1);
    const float e1 = static_cast<float>(target_edge - 1);
    const float s = target_edge == 17 ? n1 * 0.0625f : n1 / e1;
    const float per_source = e1 / n1;
    std::vector<axis_step> steps(target_edge);
    for (std::uint64_t t = 0; t < target_edge; ++t) {
        const float p = static_cast<float>(t) * s;
        const std::uint64_t t0 = std::min(static_cast<std::uint64_t>(p), source_edge - 2);
        steps[t] = {t0, static_cast<float>(t) / per_source - static_cast<float>(t0)};
    }
    return steps;
}

}  // namespace

lut_argb_dynamic::lut_argb_dynamic(std::uint64_t edge_length) : edge(edge_length)
{
    if (edge_length < 2) throw std::logic_error("Edge length must be at least 2");
    // Both checks run before assign, so point_count only ever sees an allowed edge.
    if (edge_length > largest_edge) throw std::length_error("Edge length too large");
    points.assign(point_count(edge_length), argb_color{});
}

// Both tables put red slowest and blue fastest, so the 32768 entries copy over index for index.
lut_argb_dynamic lut_argb_dynamic::from_lut_argb32(const lut_argb<32>& table)
{
    lut_argb_dynamic result(32);
    result.points = table.entries();
    return result;
}

void lut_argb_dynamic::check_shape() const
{
    if (edge < 2 || edge > largest_edge || points.size() != point_count(edge))
        throw std::logic_error("lut_argb_dynamic: points do not match the edge length");
}

argb_color lut_argb_dynamic::get_point(std::uint64_t r, std::uint64_t g, std::uint64_t b) const
{
    if (r >= edge || g >= edge || b >= edge) throw std::out_of_range("lut_argb_dynamic: grid index outside the table");
    return points.at((r * edge + g) * edge + b);
}

void lut_argb_dynamic::reset_to_identity()
{
    check_shape();
    const float n1 = static_cast<float>(edge - 1);
    std::vector<float> ramp(edge);
    // Unlike the fixed table's 16-bit ramp, k / (N - 1) gives exactly 1 at the top index.
    for (std::uint64_t k = 0; k < edge; ++k) ramp[k] = std::min(static_cast<float>(k) / n1, 1.0f);
    std::size_t i = 0;
    for (std::uint64_t r = 0; r < edge; ++r)
        for (std::uint64_t g = 0; g < edge; ++g)
            for (std::uint64_t b = 0; b < edge; ++b) points[i++] = {1.0f, ramp[r], ramp[g], ramp[b]};
}

lut_argb_dynamic lut_argb_dynamic::resample(std::uint64_t target_edge) const
{
    check_shape();
    // Built first, so a target edge below 2 throws before axis_steps divides by target_edge - 1.
    lut_argb_dynamic result(target_edge);
    if (target_edge == edge) {
        result.points = points;
        return result;
    }
    const std::vector<axis_step> steps = axis_steps(edge, target_edge);
    const auto at = [this](std::uint64_t r, std::uint64_t g, std::uint64_t b) -> const argb_color& {
        return points[(r * edge + g) * edge + b];
    };
    std::size_t i = 0;
    for (std::uint64_t ti = 0; ti < target_edge; ++ti) {
        const std::uint64_t r0 = steps[ti].t0, r1 = r0 + 1;
        const float fr = steps[ti].f;
        for (std::uint64_t tj = 0; tj < target_edge; ++tj) {
            const std::uint64_t g0 = steps[tj].t0, g1 = g0 + 1;
            const float fg = steps[tj].f;
            for (std::uint64_t tk = 0; tk < target_edge; ++tk) {
                const std::uint64_t b0 = steps[tk].t0, b1 = b0 + 1;
                const float fb = steps[tk].f;
                // Red first, then green, then blue, as the table lookup does.
                const argb_color c00 = lerp(at(r0, g0, b0), at(r1, g0, b0), fr);
                const argb_color c10 = lerp(at(r0, g1, b0), at(r1, g1, b0), fr);
                const argb_color c01 = lerp(at(r0, g0, b1), at(r1, g0, b1), fr);
                const argb_color c11 = lerp(at(r0, g1, b1), at(r1, g1, b1), fr);
                const argb_color c0 = lerp(c00, c10, fg);
                const argb_color c1 = lerp(c01, c11, fg);
                // i moves with blue fastest, matching the (r * N + g) * N + b layout. Alpha is
                // blended like the colour channels.
                result.points[i++] = lerp(c0, c1, fb);
            }
        }
    }
    return result;
}

lut_argb<32> lut_argb_dynamic::resample_to_lut_argb32() const
{
    const lut_argb_dynamic resampled = resample(32);
    lut_argb<32> table(lut_init_black);
    // All 32768 entries are overwritten, so the black start value never survives, and alpha comes
    // from the resampled points.
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = resampled.points[i];
    return table;
}

}  // namespace zt1
