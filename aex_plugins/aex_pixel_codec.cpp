/*
 * Provides 8-bit and 16-bit pixel codecs that convert host pixel rows to and from argb_color.
 * aex_plane_of wraps a host effect world as a pixel plane and picks the codec from the world's
 * deep flag. A world with no data, or with no width or height, yields a default plane.
 */
#include "aex_plugins/aex_pixel_codec.h"

#include "platform/aesdk/ae_constants.h"

namespace zt1 {
namespace {

template <class Pixel>
void read(const unsigned char* from, argb_color* to, std::size_t count)
{
    const auto* p = reinterpret_cast<const Pixel*>(from);
    for (std::size_t i = 0; i < count; ++i) to[i] = aex_colour_of(p[i]);
}

void write8(const argb_color* from, unsigned char* to, std::size_t count)
{
    auto* p = reinterpret_cast<PF_Pixel*>(to);
    for (std::size_t i = 0; i < count; ++i) p[i] = aex_pixel8_of(from[i]);
}

void write16(const argb_color* from, unsigned char* to, std::size_t count)
{
    auto* p = reinterpret_cast<PF_Pixel16*>(to);
    for (std::size_t i = 0; i < count; ++i) p[i] = aex_pixel16_of(from[i]);
}

}  // namespace

const pixel_codec aex_codec8{sizeof(PF_Pixel), read<PF_Pixel>, write8};
const pixel_codec aex_codec16{sizeof(PF_Pixel16), read<PF_Pixel16>, write16};

pixel_plane aex_plane_of(const PF_EffectWorld& world)
{
    pixel_plane plane;
    if (!world.data || world.width <= 0 || world.height <= 0) return plane;
    plane.data = static_cast<unsigned char*>(world.data);
    plane.x2 = world.width;
    plane.y2 = world.height;
    // Taken from the world, since rows may be padded beyond width pixels.
    plane.row_bytes = world.rowbytes;
    // Deep worlds hold 16-bit channels; every other world is read as 8-bit.
    plane.codec = (world.world_flags & PF_WorldFlag_DEEP) ? &aex_codec16 : &aex_codec8;
    return plane;
}

}  // namespace zt1
