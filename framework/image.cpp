#include "framework/image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace zt1 {

namespace {

// Zero-filled; null for a zero size or a size that does not fit.
std::uint8_t* allocate_pixels(std::size_t width, std::size_t height, std::size_t bytes_per_pixel)
{
    if (width == 0 || height == 0 || bytes_per_pixel == 0) return nullptr;
    const std::size_t max = std::numeric_limits<std::size_t>::max();
    if (width > max / bytes_per_pixel) return nullptr;
    const std::size_t row_bytes = width * bytes_per_pixel;
    if (height > max / row_bytes) return nullptr;
    return static_cast<std::uint8_t*>(std::calloc(height, row_bytes));
}

struct argb {
    float a, r, g, b;
};

// A value that is not finite reads as the render path's clamp makes it: NaN
// and -inf 0, +inf 1. Else one such value decides its whole box: NaN passes
// std::clamp, an infinity outweighs every other pixel.
float finite_channel(float v)
{
    if (!(v == v)) return 0.0f;
    if (v == std::numeric_limits<float>::infinity()) return 1.0f;
    if (v == -std::numeric_limits<float>::infinity()) return 0.0f;
    return v;
}

template <image_format F>
argb read_pixel(const std::uint8_t* p)
{
    if constexpr (F == argb_8bit || F == rgba_8bit) {
        float v[4];
        for (int i = 0; i < 4; ++i) v[i] = static_cast<float>(p[i]) / 255.0f;
        if constexpr (F == argb_8bit)
            return {v[0], v[1], v[2], v[3]};
        else
            return {v[3], v[0], v[1], v[2]};
    } else if constexpr (F == argb_float || F == rgba_float) {
        float v[4];
        std::memcpy(v, p, sizeof v);
        for (float& c : v) c = finite_channel(c);
        if constexpr (F == argb_float)
            return {v[0], v[1], v[2], v[3]};
        else
            return {v[3], v[0], v[1], v[2]};
    } else {
        std::uint16_t s[4];
        std::memcpy(s, p, sizeof s);
        float v[4];
        for (int i = 0; i < 4; ++i) v[i] = static_cast<float>(s[i]) / 32767.0f;
        if constexpr (F == rgba_16bit)
            return {v[3], v[0], v[1], v[2]};
        else
            return {v[0], v[1], v[2], v[3]};
    }
}

// Box start of destination index i: trunc(i * step) in single precision.
std::size_t box_edge(std::size_t i, float step) { return static_cast<std::size_t>(static_cast<float>(i) * step); }

template <image_format F>
void downscale_boxes(const image& source, image& result, float sx, float sy)
{
    constexpr std::size_t bpp = image_bytes_per_pixel(F);
    for (std::size_t r = 0; r < result.height; ++r) {
        const std::size_t y0 = box_edge(r, sy);
        const std::size_t y1 = std::min(box_edge(r + 1, sy), source.height);
        auto* out = reinterpret_cast<float*>(result.row(r));
        for (std::size_t c = 0; c < result.width; ++c) {
            const std::size_t x0 = box_edge(c, sx);
            const std::size_t x1 = std::min(box_edge(c + 1, sx), source.width);
            float a = 0.0f, red = 0.0f, green = 0.0f, blue = 0.0f;
            std::size_t count = 0;
            for (std::size_t y = y0; y < y1; ++y) {
                const std::uint8_t* line = source.row(y);
                for (std::size_t x = x0; x < x1; ++x) {
                    const argb p = read_pixel<F>(line + x * bpp);
                    a += p.a;
                    red += p.r;
                    green += p.g;
                    blue += p.b;
                    ++count;
                }
            }
            // An empty box (only possible through float rounding) stays zero.
            if (count == 0) continue;
            const float n = static_cast<float>(count);
            float* px = out + c * 4;
            px[0] = std::clamp(a / n, 0.0f, 1.0f);
            px[1] = std::clamp(red / n, 0.0f, 1.0f);
            px[2] = std::clamp(green / n, 0.0f, 1.0f);
            px[3] = std::clamp(blue / n, 0.0f, 1.0f);
        }
    }
}

}  // namespace

image::image(std::size_t w, std::size_t h, int f)
{
    if (!is_image_format(f)) return;
    width = w;
    height = h;
    format = f;
    owns_data = true;
    stride = w * image_bytes_per_pixel(f);
    data = allocate_pixels(w, h, image_bytes_per_pixel(f));
}

image::~image() { release(); }

void image::release()
{
    // Owned buffers all come from one allocator, so the format does not matter here.
    if (owns_data) std::free(data);
    data = nullptr;
}

bool image::has_pixels() const { return data != nullptr && width > 0 && height > 0 && is_image_format(format); }

void image::make_empty()
{
    release();
    width = height = stride = 0;
    format = image_format_none;
    bottom_up = 0;
    owns_data = false;
}

void image::copy_from(const image& source)
{
    if (!source.has_pixels()) {
        make_empty();
        return;
    }
    // The source may be this image or share its buffer: keep every source
    // field and the old buffer until the rows are copied.
    const std::uint8_t* src = source.data;
    const std::size_t src_width = source.width;
    const std::size_t src_height = source.height;
    const std::size_t src_stride = source.stride;
    const image_format src_format = source.format;
    const std::uint32_t src_bottom_up = source.bottom_up;

    std::uint8_t* old = nullptr;
    if (!owns_data || !data || data == src || width != src_width || height != src_height || format != src_format) {
        if (owns_data) old = data;
        data = nullptr;
        width = src_width;
        height = src_height;
        format = src_format;
        owns_data = true;
        stride = width * image_bytes_per_pixel(format);
        data = allocate_pixels(width, height, image_bytes_per_pixel(format));
    }
    bottom_up = src_bottom_up;

    if (data) {
        // Only the pixels of a row: the padding of a reused row needs no source bytes.
        const std::size_t row_bytes = width * image_bytes_per_pixel(format);
        for (std::size_t i = 0; i < height; ++i) {
            const std::size_t stored = src_bottom_up ? height - 1 - i : i;
            std::memcpy(row(i), src + stored * src_stride, row_bytes);
        }
    }
    std::free(old);
}

void image::downscale_from(const image& source, std::size_t max_side)
{
    if (!source.has_pixels()) {
        make_empty();
        return;
    }
    const std::size_t sw = source.width;
    const std::size_t sh = source.height;
    const float aspect = static_cast<float>(sw) / static_cast<float>(sh);
    std::size_t w, h;
    if (sh < sw) {
        w = std::min(max_side, sw);
        h = static_cast<std::size_t>(static_cast<std::int32_t>(static_cast<float>(w) / aspect));
    } else {
        h = std::min(max_side, sh);
        w = static_cast<std::size_t>(static_cast<std::int32_t>(static_cast<float>(h) * aspect));
    }
    if (w == 0 || h == 0) {
        make_empty();
        return;
    }

    // Read from a snapshot: the source may be this image, and its buffer is
    // freed only after the last box has been read.
    image from;
    from.data = source.data;
    from.width = sw;
    from.height = sh;
    from.stride = source.stride;
    from.format = source.format;
    from.bottom_up = source.bottom_up;
    std::uint8_t* old = owns_data ? data : nullptr;

    data = nullptr;
    width = w;
    height = h;
    bottom_up = source.bottom_up;
    owns_data = true;
    format = argb_float;
    stride = w * 16;
    data = allocate_pixels(w, h, 16);

    if (data) {
        const float sx = std::max(1.0f, static_cast<float>(sw) / static_cast<float>(w));
        const float sy = std::max(1.0f, static_cast<float>(sh) / static_cast<float>(h));
        switch (from.format) {
        case argb_8bit: downscale_boxes<argb_8bit>(from, *this, sx, sy); break;
        case argb_16bit: downscale_boxes<argb_16bit>(from, *this, sx, sy); break;
        case argb_15bit: downscale_boxes<argb_15bit>(from, *this, sx, sy); break;
        case argb_float: downscale_boxes<argb_float>(from, *this, sx, sy); break;
        case rgba_8bit: downscale_boxes<rgba_8bit>(from, *this, sx, sy); break;
        case rgba_16bit: downscale_boxes<rgba_16bit>(from, *this, sx, sy); break;
        case rgba_float: downscale_boxes<rgba_float>(from, *this, sx, sy); break;
        default: break;
        }
    }
    std::free(old);
}

}  // namespace zt1
