#pragma once
// Pixels as the row mapper reads and writes them: memory of some layout, its
// bounds and signed row distance, and the host's codec between that layout
// and the component's colours. Describes memory; owns none.
#include <cstddef>
#include <cstdint>

#include "framework/argb_color.h"
#include "framework/image.h"

namespace zt1 {

// One host layout (depth, channel order, value scale) to colours and back.
// Both functions are called from any number of threads at once, with rows
// of at most a few hundred pixels; they keep no state.
struct pixel_codec {
    std::size_t pixel_bytes = 0;
    void (*read)(const unsigned char* from, argb_color* to, std::size_t count) = nullptr;
    void (*write)(const argb_color* from, unsigned char* to, std::size_t count) = nullptr;
};

// Colours stored as they are: the argb_float layout of image.
extern const pixel_codec argb_float_codec;

struct pixel_plane {
    // The pixel of (x1, y1); row y lies row_bytes * (y - y1) bytes after it.
    unsigned char* data = nullptr;
    std::int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x2, y2 exclusive
    std::int64_t row_bytes = 0;                   // negative when the rows go upwards in memory
    // Null: the pixels read as zeros and nothing is written.
    const pixel_codec* codec = nullptr;

    bool contains(std::int64_t x, std::int64_t y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    unsigned char* at(std::int64_t x, std::int64_t y) const
    {
        return data + (y - y1) * row_bytes + (x - x1) * static_cast<std::int64_t>(codec ? codec->pixel_bytes : 0);
    }
};

// An argb_float image with logical row 0 at y = 0, whatever its storage
// order; no pixels for an image of another format or without a buffer.
pixel_plane plane_of(image& picture);

}  // namespace zt1
