/*
 * Backs picture_canvas with an ARGB32 image surface of whole pixels and a context scaled to
 * points, and turns any surface into PNG bytes by collecting cairo's stream output in a vector.
 */
#include "pictures/picture_canvas.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace zt1::pictures {

namespace {

int whole_pixels(double points, double scale)
{
    const double pixels = points * scale;
    // 23 pt at scale 2 gives 46 pixels and passes; 11.5 pt at scale 1 is rejected, and so are
    // sides under 1 or over 16384 pixels; the negated comparison also rejects NaN.
    if (!(pixels >= 1.0) || pixels > 16384.0 || pixels != std::floor(pixels))
        throw std::invalid_argument("a picture side of " + std::to_string(points) + " pt at scale " +
                                    std::to_string(scale) + " is no whole number of pixels");
    return static_cast<int>(pixels);
}

cairo_status_t append(void* closure, const unsigned char* bytes, unsigned int length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    // Cairo hands the PNG over in chunks; each is appended in order.
    out->insert(out->end(), bytes, bytes + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

picture_canvas::picture_canvas(double width, double height, double scale)
    : width_(width)
    , height_(height)
    , scale_(scale)
    , surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, whole_pixels(width, scale), whole_pixels(height, scale)))
    , cr_(cairo_create(surface_.get()))
{
    // From here on every drawing coordinate is in points, whatever the scale.
    cairo_scale(cr_.get(), scale, scale);
}

std::vector<unsigned char> picture_canvas::png() const
{
    // A cairo context keeps its first error, so one check here catches a failure anywhere in the
    // drawing.
    if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo drawing failed: ") +
                                 cairo_status_to_string(cairo_status(cr_.get())));
    return png_bytes(surface_.get());
}

std::vector<unsigned char> png_bytes(cairo_surface_t* surface)
{
    // Flushes pending drawing before the pixels are encoded.
    cairo_surface_flush(surface);
    std::vector<unsigned char> png;
    if (cairo_surface_write_to_png_stream(surface, append, &png) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo could not write the PNG");
    return png;
}

}  // namespace zt1::pictures
