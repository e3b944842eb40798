/*
 * Provides the one built-in codec, which copies colours byte for byte, and plane_of, which
 * describes an image's own buffer as a plane.
 */
#include "framework/pixel_plane.h"

#include <cstring>

namespace zt1 {
namespace {

void read_argb_float(const unsigned char* from, argb_color* to, std::size_t count)
{
    // memmove, because source and destination may be the same memory.
    std::memmove(to, from, count * sizeof(argb_color));
}

void write_argb_float(const argb_color* from, unsigned char* to, std::size_t count)
{
    std::memmove(to, from, count * sizeof(argb_color));
}

}  // namespace

const pixel_codec argb_float_codec{sizeof(argb_color), read_argb_float, write_argb_float};

pixel_plane plane_of(image& picture)
{
    pixel_plane plane;
    // The default plane has empty bounds and a null codec, so nothing is read or written.
    if (!picture.has_pixels() || picture.format != argb_float) return plane;
    plane.data = picture.row(0);
    plane.x2 = static_cast<std::int64_t>(picture.width);
    plane.y2 = static_cast<std::int64_t>(picture.height);
    const auto stride = static_cast<std::int64_t>(picture.stride);
    // For bottom-up storage the row distance is negated, so logical rows still go one stride apart
    // from row 0.
    plane.row_bytes = picture.bottom_up ? -stride : stride;
    plane.codec = &argb_float_codec;
    return plane;
}

}  // namespace zt1
