#pragma once
// The render core and its pixel functions for the host's iterate and
// iterate16. A component with a row interface is rendered a row per call
// instead (aex_render_rows.h) where the rows can be read.
#include "framework/icomponent_v1.h"
#include "framework/irow_processor_v1.h"
#include "platform/aesdk/pf_in_data.h"

namespace zt1 {

// The refcon of the pixel functions: the component and its row interface
// (null: it has none), looked up once per frame, not once per pixel.
struct aex_pixel_job {
    icomponent_v1* component = nullptr;
    irow_processor_v1* rows = nullptr;
};

PF_Err aex_iterate_pixels(PF_InData* in_data, icomponent_v1* component, PF_LayerDef* input, PF_LayerDef* output);

// Each maps the pixel the host has read, as a row of one, through the row
// mapper; nothing the component throws reaches the host.
PF_Err aex_process_pixel8(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out);
PF_Err aex_process_pixel16(void* refcon, A_long x, A_long y, PF_Pixel16* in, PF_Pixel16* out);

}  // namespace zt1
