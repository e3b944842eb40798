#pragma once
// The OpenFX pixel codec: host RGBA rows of 8, 16 or 32 bits per component
// to the component's colours and back.
//   read:  float components as they are, 8 bits / 255, 16 bits / 65535; NaN
//          becomes 0, then each is clamped to [0, 1] (std::clamp: -0 stays -0).
//   write: float components as they are, unclamped; 8 and 16 bits rounded to
//          the nearest step, halves away from zero, and saturated (NaN gives 0).
#include "framework/pixel_plane.h"
#include "ofx_plugins/ofx_image_view.h"

namespace zt1 {

// Null for any other depth: such pixels read as zeros and are not written.
const pixel_codec* ofx_codec(int bits);

pixel_plane ofx_plane_of(const ofx_image_view& view);

}  // namespace zt1
