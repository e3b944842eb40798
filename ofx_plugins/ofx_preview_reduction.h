#pragma once
// How small the preview gets while a control is dragged, from the time of
// the first full pass.
#include <cstddef>
#include <cstdint>

namespace zt1 {

// The budget of one preview pass.
inline constexpr std::int64_t ofx_preview_budget_ms = 60;

struct ofx_reduction {
    bool share_full = false;       // the full set is fast enough: drags use it too
    std::size_t longest_side = 0;  // else the longer side of the reduced set
};

// factor = max(ms / 60, 1); the full set's longer side halved until it is at
// most max(width, height) / factor, doubled once when that went below.
ofx_reduction ofx_reduce_preview(std::int64_t elapsed_ms, std::size_t full_width, std::size_t full_height);

}  // namespace zt1
