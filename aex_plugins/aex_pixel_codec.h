#pragma once
// The After Effects pixel codec: ARGB channels of 8 bits (0..255) or 16 bits
// (0..32768) to the component's colours and back. In: channel x 1/255 or
// 1/32767; out: aex_channel8 and aex_channel16 (truncated, kept in range).
#include "aex_plugins/aex_param_mapping.h"
#include "framework/argb_color.h"
#include "framework/pixel_plane.h"
#include "platform/aesdk/pf_in_data.h"

namespace zt1 {

inline argb_color aex_colour_of(const PF_Pixel& p)
{
    constexpr float k = 1.0f / 255.0f;
    return {float(p.alpha) * k, float(p.red) * k, float(p.green) * k, float(p.blue) * k};
}

inline argb_color aex_colour_of(const PF_Pixel16& p)
{
    constexpr float k = 1.0f / 32767.0f;
    return {float(p.alpha) * k, float(p.red) * k, float(p.green) * k, float(p.blue) * k};
}

inline PF_Pixel aex_pixel8_of(const argb_color& c)
{
    return {aex_channel8(c.a), aex_channel8(c.r), aex_channel8(c.g), aex_channel8(c.b)};
}

inline PF_Pixel16 aex_pixel16_of(const argb_color& c)
{
    return {aex_channel16(c.a), aex_channel16(c.r), aex_channel16(c.g), aex_channel16(c.b)};
}

extern const pixel_codec aex_codec8;
extern const pixel_codec aex_codec16;

// The whole world, rows as its row bytes have them (negative: bottom first);
// the 16-bit codec when the world is deep. No pixels without data.
pixel_plane aex_plane_of(const PF_EffectWorld& world);

}  // namespace zt1
