// Finding the anchors that frame a wheel angle.

#include "theme/lumivex_theme_v1.h"

namespace zt1 {

bool lumivex_theme_v1::is_self_consistent() const
{
    if (anchors.size() < 2) return false;
    // Only the first two angles are compared, for every anchor from the third on.
    const float first = anchors[0].angle;
    const float second = anchors[1].angle;
    for (std::size_t i = 2; i < anchors.size(); ++i)
        if (second - first < 2.0f) return false;
    return true;
}

lumivex_theme_v1::tAnchorLut lumivex_theme_v1::get_exact_fit_if_exists_by_angle(float angle) const
{
    for (const tAnchorLut& a : anchors)
        if (floatEqual(a.angle, angle)) return a;
    return {nullptr, -1.0f};
}

std::pair<lumivex_theme_v1::tAnchorLut, lumivex_theme_v1::tAnchorLut> lumivex_theme_v1::get_neighbor_luts_by_angle(
    float angle) const
{
    tAnchorLut lower{nullptr, -1.0f};
    tAnchorLut upper{nullptr, 361.0f};
    bool have_lower = false, have_upper = false;
    for (const tAnchorLut& a : anchors) {
        if (angle < a.angle && a.angle < upper.angle) {
            upper = a;
            have_upper = true;
        } else if (angle > a.angle && a.angle > lower.angle) {
            lower = a;
            have_lower = true;
        }
    }
    if (anchors.empty()) return {lower, upper};
    // Wrap around the seam: the largest angle below, the smallest above,
    // each with its own angle; the first of equals wins.
    if (!have_lower) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < anchors.size(); ++i)
            if (anchors[i].angle > anchors[best].angle) best = i;
        lower = anchors[best];
    }
    if (!have_upper) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < anchors.size(); ++i)
            if (anchors[i].angle < anchors[best].angle) best = i;
        upper = anchors[best];
    }
    return {lower, upper};
}

}  // namespace zt1
