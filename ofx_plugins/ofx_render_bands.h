#pragma once
// The render's bands on the host's multi-thread suite, when it offers more
// than one CPU and the render is big enough to gain from it; otherwise every
// band runs on the calling thread.
#include "framework/band_runner.h"

namespace zt1 {

const band_runner& ofx_band_runner();

}  // namespace zt1
