#pragma once
// The render core and its pixel functions for the host's iterate and
// iterate16; refcon is the instance's component. A component with a row
// interface is rendered a row per call instead (aex_render_rows.h).
#include "framework/icomponent_v1.h"
#include "platform/aesdk/pf_in_data.h"

namespace zt1 {

PF_Err aex_iterate_pixels(PF_InData* in_data, icomponent_v1* component, PF_LayerDef* input, PF_LayerDef* output);

PF_Err aex_process_pixel8(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out);
PF_Err aex_process_pixel16(void* refcon, A_long x, A_long y, PF_Pixel16* in, PF_Pixel16* out);

}  // namespace zt1
