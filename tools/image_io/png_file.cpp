#include "tools/image_io/png_file.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "tools/image_io/cairo_handles.h"

namespace zt1::tools {
namespace {

std::uint32_t to_byte(float v) {
  if (std::isnan(v)) v = 0.0f;
  return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

rgba_image load_png(const std::filesystem::path& path) {
  surface_ptr file(cairo_image_surface_create_from_png(path.c_str()));
  if (cairo_status_t status = cairo_surface_status(file.get()); status != CAIRO_STATUS_SUCCESS)
    throw png_error("cannot read PNG " + path.string() + ": " + cairo_status_to_string(status));
  const int width = cairo_image_surface_get_width(file.get());
  const int height = cairo_image_surface_get_height(file.get());

  // Draw whatever format cairo chose (RGB24, A8, ...) onto ARGB32 to read one layout.
  surface_ptr argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_t* cr = cairo_create(argb.get());
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, file.get(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(argb.get());
  if (cairo_status_t status = cairo_surface_status(argb.get()); status != CAIRO_STATUS_SUCCESS)
    throw png_error("cannot convert PNG " + path.string() + ": " + cairo_status_to_string(status));

  rgba_image image(width, height);
  const unsigned char* data = cairo_image_surface_get_data(argb.get());
  const int stride = cairo_image_surface_get_stride(argb.get());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t word;
      std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
      const std::uint32_t a = word >> 24;
      float* px = image.at(x, y);
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t premultiplied = (word >> (16 - 8 * c)) & 0xFF;
        // Undo cairo's premultiplication, rounding to the nearest byte.
        const std::uint32_t straight = a ? std::min<std::uint32_t>(255, (premultiplied * 255 + a / 2) / a) : 0;
        px[c] = static_cast<float>(straight) / 255.0f;
      }
      px[3] = static_cast<float>(a) / 255.0f;
    }
  return image;
}

void save_png(const std::filesystem::path& path, const rgba_image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    throw png_error("cannot write PNG " + path.string() + ": the picture is empty or malformed");
  surface_ptr argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
  if (cairo_status_t status = cairo_surface_status(argb.get()); status != CAIRO_STATUS_SUCCESS)
    throw png_error("cannot write PNG " + path.string() + ": " + cairo_status_to_string(status));
  cairo_surface_flush(argb.get());
  unsigned char* data = cairo_image_surface_get_data(argb.get());
  const int stride = cairo_image_surface_get_stride(argb.get());
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float* px = image.at(x, y);
      const std::uint32_t a = to_byte(px[3]);
      std::uint32_t word = a << 24;
      for (int c = 0; c < 3; ++c) word |= ((to_byte(px[c]) * a + 127) / 255) << (16 - 8 * c);
      std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, &word, 4);
    }
  cairo_surface_mark_dirty(argb.get());
  if (cairo_status_t status = cairo_surface_write_to_png(argb.get(), path.c_str()); status != CAIRO_STATUS_SUCCESS)
    throw png_error("cannot write PNG " + path.string() + ": " + cairo_status_to_string(status));
}

}  // namespace zt1::tools
