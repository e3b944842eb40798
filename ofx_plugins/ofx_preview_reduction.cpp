#include "ofx_plugins/ofx_preview_reduction.h"

#include <algorithm>

namespace zt1 {

ofx_reduction ofx_reduce_preview(std::int64_t elapsed_ms, std::size_t full_width, std::size_t full_height)
{
    const double factor = std::max(static_cast<double>(elapsed_ms) / static_cast<double>(ofx_preview_budget_ms), 1.0);
    if (factor == 1.0) return {true, 0};
    const auto target = static_cast<std::size_t>(
        std::max(static_cast<double>(full_height) / factor, static_cast<double>(full_width) / factor));
    std::size_t side = std::max(full_width, full_height);
    while (side > target) side >>= 1;
    if (side < target) side *= 2;
    // A pass so slow that the target is below one pixel still gets a picture.
    return {false, std::max<std::size_t>(side, 1)};
}

}  // namespace zt1
