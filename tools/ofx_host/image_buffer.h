#pragma once
// Pixel memory the host hands out as an OpenFX image: RGBA pixels of 8-
// or 16-bit unsigned or 32-bit float components over integer bounds, with
// optional padding after each row and optionally the top row first in memory
// (negative row bytes). Guard bytes around the rows and in the padding let a
// test prove that a plug-in wrote nothing outside the pixels.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/ofx/ofx_core.h"

namespace zt1::ofxhost {

class image_buffer {
public:
    using rgba = std::array<double, 4>;

    // bits is 8, 16 or 32; padding is the number of unused bytes after each row.
    image_buffer(OfxRectI bounds, int bits, int padding = 0, bool top_row_first = false);

    OfxRectI bounds() const { return bounds_; }
    int width() const { return bounds_.x2 - bounds_.x1; }
    int height() const { return bounds_.y2 - bounds_.y1; }
    int bits() const { return bits_; }
    // "OfxBitDepthByte", "OfxBitDepthShort" or "OfxBitDepthFloat".
    const char* depth() const;
    int pixel_bytes() const { return 4 * bits_ / 8; }
    // Distance in bytes from row y to row y + 1; negative when the top row comes first.
    std::ptrdiff_t row_bytes() const;
    // The pixel at (x1, y1), as OfxImagePropData gives it.
    void* data();

    bool contains(int x, int y) const;
    // Component values as stored: 0..255, 0..65535, or the float.
    rgba pixel(int x, int y) const;
    // Integer components saturate at 0 and the top; finite values beyond
    // float's range become the largest float.
    void set_pixel(int x, int y, const rgba& value);
    void fill(const rgba& value);
    bool guards_intact() const;

private:
    std::size_t row_offset(int y) const;

    OfxRectI bounds_;
    int bits_;
    std::size_t packed_;
    std::size_t stride_;
    bool top_row_first_;
    std::vector<unsigned char> storage_;
};

}  // namespace zt1::ofxhost
