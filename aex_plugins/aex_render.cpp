#include "aex_plugins/aex_render.h"

#include <cstdint>

#include "aex_plugins/aex_pixel_codec.h"
#include "aex_plugins/aex_render_rows.h"
#include "framework/row_mapper.h"
#include "platform/aesdk/ae_constants.h"

namespace zt1 {
namespace {

// The host has read the pixel (converted its depth, padded a smaller layer);
// in and out may be the same pixel.
template <class Pixel>
PF_Err map_pixel(void* refcon, A_long x, A_long y, Pixel* in, Pixel* out, const pixel_codec& codec)
{
    const aex_pixel_job& job = *static_cast<const aex_pixel_job*>(refcon);
    const std::int64_t x1 = x, y1 = y, bytes = sizeof(Pixel);
    const auto plane_of = [&](Pixel* p) {
        return pixel_plane{reinterpret_cast<unsigned char*>(p), x1, y1, x1 + 1, y1 + 1, bytes, &codec};
    };
    try {
        row_mapper(*job.component, job.rows, plane_of(in), plane_of(out), {x1, y1, x1 + 1, y1 + 1}).map(y1, y1 + 1);
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    return PF_Err_NONE;
}

}  // namespace

PF_Err aex_process_pixel8(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out)
{
    return map_pixel(refcon, x, y, in, out, aex_codec8);
}

PF_Err aex_process_pixel16(void* refcon, A_long x, A_long y, PF_Pixel16* in, PF_Pixel16* out)
{
    return map_pixel(refcon, x, y, in, out, aex_codec16);
}

PF_Err aex_iterate_pixels(PF_InData* in_data, icomponent_v1* component, PF_LayerDef* input, PF_LayerDef* output)
{
    const A_long rows = output->extent_hint.bottom - output->extent_hint.top;
    irow_processor_v1* processor = find_row_processor(*component);
    if (processor && aex_rows_can_render(input, output)) {
        // The host calls once per row, at x = 0, and each call maps its row.
        aex_row_job job{processor, input, output};
        const PF_Rect column{0, 0, 1, output->height};
        if (output->world_flags & PF_WorldFlag_DEEP)
            return in_data->utils->iterate16(in_data, 0, rows, input, &column, &job, aex_process_row16, output);
        return in_data->utils->iterate(in_data, 0, rows, input, &column, &job, aex_process_row8, output);
    }
    // Otherwise the host's own iteration reads and writes the pixels
    // (padding, depth conversion), one call per pixel.
    aex_pixel_job job{component, processor};
    if (output->world_flags & PF_WorldFlag_DEEP)
        return in_data->utils->iterate16(in_data, 0, rows, input, nullptr, &job, aex_process_pixel16, output);
    return in_data->utils->iterate(in_data, 0, rows, input, nullptr, &job, aex_process_pixel8, output);
}

}  // namespace zt1
