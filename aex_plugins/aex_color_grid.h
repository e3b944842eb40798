#pragma once
// The colour grid of the colour-display services: every combination of the
// 18 levels 0, 15, ..., 255 per channel, 5832 float ARGB pixels in one row,
// red outermost and blue innermost.
#include <cstdint>

#include "framework/argb_color.h"
#include "platform/aesdk/pf_pixel.h"

namespace zt1 {

inline constexpr int aex_grid_levels = 18;
inline constexpr int aex_grid_size = aex_grid_levels * aex_grid_levels * aex_grid_levels;

// Level k (0..17) as a channel value: 15 k / 255.
float aex_grid_level(int k);

// Clears the row, then writes the working-space colours in grid order.
void aex_fill_color_grid(PF_PixelFloat* pixels);

// Sets the channels of `colour` to the working-space colour whose converted
// entry in `converted` lies nearest (first of equals wins); alpha stays.
void aex_nearest_working_color(const PF_PixelFloat* converted, argb_color& colour);

}  // namespace zt1
