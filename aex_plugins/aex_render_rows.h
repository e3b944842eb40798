#pragma once
// The render through a component's row interface: the host iterates over one
// column of the output, on its own threads, and each call maps the whole row
// it names, converted by depth around the component's process_row.
#include "framework/irow_processor_v1.h"
#include "platform/aesdk/pf_in_data.h"

namespace zt1 {

// The refcon of the row functions. The source must have the output's depth
// and cover it; the functions keep no state and take no lock.
struct aex_row_job {
    irow_processor_v1* rows = nullptr;
    const PF_EffectWorld* source = nullptr;
    PF_EffectWorld* output = nullptr;
};

// Whether the row functions can read this source for this output; where they
// cannot, the host's own pixel reading (padding, depth conversion) applies.
bool aex_rows_can_render(const PF_EffectWorld* source, const PF_EffectWorld* output);

// Iterate and iterate16 pixel functions that map row y of the job's output.
PF_Err aex_process_row8(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out);
PF_Err aex_process_row16(void* refcon, A_long x, A_long y, PF_Pixel16* in, PF_Pixel16* out);

}  // namespace zt1
