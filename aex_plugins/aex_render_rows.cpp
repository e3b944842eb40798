/*
 * Row functions for the host's iterate: each call, made at x = 0, wraps the job's source and
 * output worlds as planes and maps one whole output row through the component's row interface,
 * while aex_rows_can_render decides beforehand whether this path applies.
 */
#include "aex_plugins/aex_render_rows.h"

#include <cstdint>

#include "aex_plugins/aex_pixel_codec.h"
#include "framework/row_mapper.h"
#include "platform/aesdk/ae_constants.h"

namespace zt1 {

namespace {

// The job's worlds have one depth: the codec follows the world's flag.
PF_Err process_row(void* refcon, A_long y)
{
    const aex_row_job& job = *static_cast<const aex_row_job*>(refcon);
    try {
        // The window is the output's full width but only row y, so each call writes its own row
        // and calls on different threads never share output pixels.
        const row_mapper mapper(*job.rows, aex_plane_of(*job.source), aex_plane_of(*job.output),
                                {0, y, job.output->width, std::int64_t(y) + 1});
        mapper.map(y, std::int64_t(y) + 1);
    } catch (...) {
        // Nothing may unwind into the host.
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    return PF_Err_NONE;
}

}  // namespace

bool aex_rows_can_render(const PF_EffectWorld* source, const PF_EffectWorld* output)
{
    if (!source || !output || !source->data || !output->data || output->width <= 0) return false;
    return (source->world_flags & PF_WorldFlag_DEEP) == (output->world_flags & PF_WorldFlag_DEEP) &&
           source->width >= output->width && source->height >= output->height;
}

PF_Err aex_process_row8(void* refcon, A_long, A_long y, PF_Pixel*, PF_Pixel*) { return process_row(refcon, y); }

PF_Err aex_process_row16(void* refcon, A_long, A_long y, PF_Pixel16*, PF_Pixel16*) { return process_row(refcon, y); }

}  // namespace zt1
