#pragma once
// A picture as the command-line tools pass it around: float RGBA pixels with
// straight (not premultiplied) alpha, rows top first, no padding.
#include <cstddef>
#include <vector>

namespace zt1::tools {

struct rgba_image {
    int width = 0;
    int height = 0;
    std::vector<float> pixels;  // 4 floats per pixel: r, g, b, a

    rgba_image() = default;
    rgba_image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0.0f) {}

    float* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const float* at(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

}  // namespace zt1::tools
