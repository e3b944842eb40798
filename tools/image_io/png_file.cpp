/*
 * Converts between PNG files and rgba_image through cairo ARGB32 surfaces. load_png opens the
 * file, checks the header's size with read_png_size and png_size_fits, rewinds, lets cairo decode
 * through a stream callback, converts to ARGB32 if needed, then undoes premultiplication pixel by
 * pixel into floats. save_png goes the other way: each float is clamped and rounded to a byte,
 * colour is premultiplied by alpha, the words are written into a fresh surface and cairo encodes
 * it. A failure at any step is thrown as png_error naming the path.
 */
#include "tools/image_io/png_file.h"

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "tools/image_io/cairo_handles.h"
#include "tools/image_io/png_header.h"

namespace zt1::tools {
namespace {

// Rounds to the nearest byte after clamping. For example, 0.5 gives 127.5, which lround turns into
// 128. Both -3 and NaN give 0, and 1.7 gives 255.
std::uint32_t to_byte(float v)
{
    if (std::isnan(v)) v = 0.0f;
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Cairo asks for an exact number of bytes each time. A short read, at end of file or on an error,
// returns READ_ERROR, and that becomes the surface's error status checked below.
cairo_status_t read_from_file(void* closure, unsigned char* data, unsigned int length)
{
    return std::fread(data, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                                   : CAIRO_STATUS_READ_ERROR;
}

// Cairo's surface of the file, drawn onto ARGB32 unless it already is: then
// only one picture stays beside the float frame the caller makes next.
surface_ptr read_argb_surface(std::FILE* file, const std::filesystem::path& path)
{
    surface_ptr surface(cairo_image_surface_create_from_png_stream(read_from_file, file));
    if (cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS)
        throw png_error("cannot read PNG " + path.string() + ": " + cairo_status_to_string(status));
    // An ARGB32 surface is returned as it is, so no second full-size surface is made.
    if (cairo_image_surface_get_format(surface.get()) == CAIRO_FORMAT_ARGB32) return surface;

    // Draw whatever format cairo chose (RGB24, A8, ...) onto ARGB32 to read one layout.
    surface_ptr argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface.get()),
                                                cairo_image_surface_get_height(surface.get())));
    cairo_t* cr = cairo_create(argb.get());
    // SOURCE copies the source pixels into the destination instead of compositing onto them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The flush makes cairo finish its drawing before the caller reads the pixel data directly.
    cairo_surface_flush(argb.get());
    if (cairo_status_t status = cairo_surface_status(argb.get()); status != CAIRO_STATUS_SUCCESS)
        throw png_error("cannot convert PNG " + path.string() + ": " + cairo_status_to_string(status));
    return argb;
}

}  // namespace

rgba_image load_png(const std::filesystem::path& path)
{
    const std::unique_ptr<std::FILE, file_closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw png_error("cannot read PNG " + path.string() + ": " + std::strerror(errno));
    // The header's size is checked before cairo takes any pixel memory.
    const png_size size = read_png_size(file.get(), path);
    // Both sides can be within png_max_side and the picture can still be refused. For example,
    // 16384 x 16384 pixels at 16 bytes each is 4 GiB, twice png_max_frame_bytes. The message
    // divides by 16 to give the pixel limit, 134217728.
    if (!png_size_fits(size))
        throw png_error("cannot read PNG " + path.string() + ": " + std::to_string(size.width) + " x " +
                        std::to_string(size.height) + " pixels is more than pictures may have (at most " +
                        std::to_string(png_max_side) + " on a side and " + std::to_string(png_max_frame_bytes / 16) +
                        " pixels in all)");
    // read_png_size consumed the first 24 bytes, and cairo must read the file from its signature.
    std::rewind(file.get());
    const surface_ptr argb = read_argb_surface(file.get(), path);
    const int width = cairo_image_surface_get_width(argb.get());
    const int height = cairo_image_surface_get_height(argb.get());

    rgba_image image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(argb.get());
    const int stride = cairo_image_surface_get_stride(argb.get());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t word;
            // An ARGB32 pixel is one native-endian 32-bit word with alpha in the top byte. Rows
            // are stride bytes apart, which can be more than width * 4. memcpy reads the word
            // without assuming alignment.
            std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            const std::uint32_t a = word >> 24;
            float* px = image.at(x, y);
            for (int c = 0; c < 3; ++c) {
                // The shift is 16 for red (c = 0), 8 for green and 0 for blue.
                const std::uint32_t premultiplied = (word >> (16 - 8 * c)) & 0xFF;
                // Undo cairo's premultiplication, rounding to the nearest byte.
                const std::uint32_t straight = a ? std::min<std::uint32_t>(255, (premultiplied * 255 + a / 2) / a) : 0;
                px[c] = static_cast<float>(straight) / 255.0f;
            }
            px[3] = static_cast<float>(a) / 255.0f;
        }
    return image;
}

void save_png(const std::filesystem::path& path, const rgba_image& image)
{
    // The size check keeps at() within the vector for every x and y the loops visit.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        throw png_error("cannot write PNG " + path.string() + ": the picture is empty or malformed");
    surface_ptr argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    if (cairo_status_t status = cairo_surface_status(argb.get()); status != CAIRO_STATUS_SUCCESS)
        throw png_error("cannot write PNG " + path.string() + ": " + cairo_status_to_string(status));
    // Cairo wants a flush before its pixel memory is written directly and mark_dirty after, so
    // that its own view of the surface stays consistent.
    cairo_surface_flush(argb.get());
    unsigned char* data = cairo_image_surface_get_data(argb.get());
    const int stride = cairo_image_surface_get_stride(argb.get());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float* px = image.at(x, y);
            const std::uint32_t a = to_byte(px[3]);
            std::uint32_t word = a << 24;
            // The colour is premultiplied with rounding. For example, colour 1.0 (255) at a = 128
            // gives (32640 + 127) / 255 = 128.
            for (int c = 0; c < 3; ++c) word |= ((to_byte(px[c]) * a + 127) / 255) << (16 - 8 * c);
            std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, &word, 4);
        }
    cairo_surface_mark_dirty(argb.get());
    // Cairo opens, encodes and writes the file itself; a failure to create or write the file comes
    // back as a status.
    if (cairo_status_t status = cairo_surface_write_to_png(argb.get(), path.c_str()); status != CAIRO_STATUS_SUCCESS)
        throw png_error("cannot write PNG " + path.string() + ": " + cairo_status_to_string(status));
}

}  // namespace zt1::tools
