#pragma once
// A transparent picture drawn in points: the context is scaled so that one
// unit is one point, whatever the picture's scale factor (pixels per point).

#include <cstddef>
#include <vector>

#include "tools/image_io/cairo_handles.h"

namespace zt1::pictures {

using tools::context_ptr;
using tools::surface_ptr;

class picture_canvas {
public:
    // Throws std::invalid_argument unless both sides are whole pixels.
    picture_canvas(double width, double height, double scale);

    cairo_t* context() const { return cr_.get(); }
    double width() const { return width_; }
    double height() const { return height_; }
    double scale() const { return scale_; }

    // The picture as PNG bytes (the same bytes for the same drawing);
    // throws std::runtime_error when cairo failed on the way.
    std::vector<unsigned char> png() const;

private:
    double width_, height_, scale_;
    surface_ptr surface_;
    context_ptr cr_;
};

// PNG bytes of a whole surface; throws std::runtime_error on failure.
std::vector<unsigned char> png_bytes(cairo_surface_t* surface);

}  // namespace zt1::pictures
