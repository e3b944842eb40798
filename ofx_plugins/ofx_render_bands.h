#pragma once
// The rows of a render shared out in bands across the host's multi-thread
// suite, when it offers more than one CPU and the render is big enough to
// gain from it; otherwise every band runs on the calling thread.
#include <cstdint>
#include <functional>

namespace zt1 {

// Calls render(first, end) for bands of rows that together cover [y1, y2),
// each band once, possibly several at the same time. The first exception a
// band throws stops the bands not yet started and is thrown again here, on
// the calling thread, once the others have finished.
void ofx_render_in_bands(std::int64_t y1, std::int64_t y2, std::int64_t row_pixels,
                         const std::function<void(std::int64_t, std::int64_t)>& render);

}  // namespace zt1
