#pragma once
// A row of host RGBA pixels to the component's colours and back, one loop
// per pixel depth (8, 16 or 32 bits per component; 0 reads as zeros and
// writes nothing).
#include <cstddef>

#include "framework/argb_color.h"

namespace zt1 {

// Float components as they are, 8 bits / 255, 16 bits / 65535; NaN becomes
// 0, then each is clamped to [0, 1] (std::clamp: -0 stays -0).
void ofx_read_row(const unsigned char* from, int bits, argb_color* to, std::size_t count);

// Float components as they are, unclamped; 8 and 16 bits rounded to the
// nearest step, halves away from zero, and saturated (NaN gives 0).
void ofx_write_row(const argb_color* from, unsigned char* to, int bits, std::size_t count);

}  // namespace zt1
