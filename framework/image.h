#pragma once
// The pixel buffer that crosses the framework: either owns its memory or
// describes memory that belongs to someone else (a host's frame buffer).
#include <cstddef>
#include <cstdint>

namespace zt1 {

using image_format = std::int32_t;
inline constexpr image_format image_format_none = -1;
inline constexpr image_format argb_8bit = 0;
inline constexpr image_format argb_16bit = 1;
inline constexpr image_format argb_15bit = 2;  // 16-bit channels holding 0..32768
inline constexpr image_format argb_float = 3;
inline constexpr image_format rgba_8bit = 4;
inline constexpr image_format rgba_16bit = 5;
inline constexpr image_format rgba_float = 6;

constexpr bool is_image_format(std::int32_t format) { return format >= argb_8bit && format <= rgba_float; }

// 0 for a value that is not one of the seven formats.
constexpr std::size_t image_bytes_per_pixel(std::int32_t format)
{
    switch (format) {
    case argb_8bit:
    case rgba_8bit: return 4;
    case argb_16bit:
    case argb_15bit:
    case rgba_16bit: return 8;
    case argb_float:
    case rgba_float: return 16;
    default: return 0;
    }
}

class image {
public:
    std::uint8_t* data = nullptr;  // first byte of row 0 as stored
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t stride = 0;  // bytes from one stored row to the next
    image_format format = image_format_none;
    std::uint32_t bottom_up = 0;  // non-zero: logical row y lies at stored row height - 1 - y
    bool owns_data = false;

    // Holds nothing; adapters fill the fields to describe foreign memory.
    image() = default;
    // Owned, zero-filled and tightly packed. A format outside the seven, or a
    // size whose buffer cannot be allocated, leaves data null.
    image(std::size_t width, std::size_t height, int format);
    ~image();

    image(const image&) = delete;
    image& operator=(const image&) = delete;

    // Frees an owned buffer; data becomes null, every other field stays.
    void release();

    // This image becomes an owned copy of the source's pixels. A source without
    // pixels makes this image empty.
    void copy_from(const image& source);

    // This image becomes an owned argb_float picture of the source whose longer
    // side is at most max_side pixels, each pixel the mean of its source box.
    void downscale_from(const image& source, std::size_t max_side);

    // A buffer, a non-zero size and one of the seven formats.
    bool has_pixels() const;

    // Logical row y (0 = top), whatever the storage order.
    std::uint8_t* row(std::size_t y) { return data + stored_row(y) * stride; }
    const std::uint8_t* row(std::size_t y) const { return data + stored_row(y) * stride; }

private:
    std::size_t stored_row(std::size_t y) const { return bottom_up ? height - 1 - y : y; }
    void make_empty();
};

}  // namespace zt1
