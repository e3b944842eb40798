#pragma once
// One OpenFX image as the render reads it: pixel depth, bounds, the pixel of
// (x1, y1) and the signed distance between rows.
#include <cstdint>

#include "platform/ofx/ofx_core.h"

namespace zt1 {

struct ofx_image_view {
    // 8, 16 or 32 bits per component; 0 for a depth the plug-in cannot read.
    int bits = 0;
    OfxRectI bounds{0, 0, 0, 0};
    unsigned char* data = nullptr;
    // Bytes from row y to row y + 1; negative when the top row comes first.
    std::int64_t row_bytes = 0;

    std::int64_t pixel_bytes() const { return bits / 2; }
    bool contains(std::int64_t x, std::int64_t y) const
    {
        return x >= bounds.x1 && x < bounds.x2 && y >= bounds.y1 && y < bounds.y2;
    }
    unsigned char* at(std::int64_t x, std::int64_t y) const
    {
        return data + (y - bounds.y1) * row_bytes + (x - bounds.x1) * pixel_bytes();
    }
};

// Reads the image's properties; rows are taken as packed only when the host
// gives no "OfxImagePropRowBytes".
ofx_image_view ofx_view_of(OfxPropertySetHandle image);

}  // namespace zt1
