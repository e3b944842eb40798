#include "aex_plugins/aex_render.h"

#include "aex_plugins/aex_pixel_codec.h"
#include "aex_plugins/aex_render_rows.h"
#include "platform/aesdk/ae_constants.h"

namespace zt1 {

PF_Err aex_process_pixel8(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out)
{
    const argb_color c = aex_colour_of(*in);
    argb_color r = c;
    static_cast<icomponent_v1*>(refcon)->process_pixel(x, y, c, r);
    *out = aex_pixel8_of(r);
    return PF_Err_NONE;
}

PF_Err aex_process_pixel16(void* refcon, A_long x, A_long y, PF_Pixel16* in, PF_Pixel16* out)
{
    const argb_color c = aex_colour_of(*in);
    argb_color r = c;
    static_cast<icomponent_v1*>(refcon)->process_pixel(x, y, c, r);
    *out = aex_pixel16_of(r);
    return PF_Err_NONE;
}

PF_Err aex_iterate_pixels(PF_InData* in_data, icomponent_v1* component, PF_LayerDef* input, PF_LayerDef* output)
{
    const A_long rows = output->extent_hint.bottom - output->extent_hint.top;
    if (irow_processor_v1* processor = find_row_processor(*component);
        processor && aex_rows_can_render(input, output)) {
        // The host calls once per row, at x = 0, and each call maps its row.
        aex_row_job job{processor, input, output};
        const PF_Rect column{0, 0, 1, output->height};
        if (output->world_flags & PF_WorldFlag_DEEP)
            return in_data->utils->iterate16(in_data, 0, rows, input, &column, &job, aex_process_row16, output);
        return in_data->utils->iterate(in_data, 0, rows, input, &column, &job, aex_process_row8, output);
    }
    // Without the row interface the host's own iteration reads and writes
    // the pixels (padding, depth conversion), one call per pixel.
    if (output->world_flags & PF_WorldFlag_DEEP)
        return in_data->utils->iterate16(in_data, 0, rows, input, nullptr, component, aex_process_pixel16, output);
    return in_data->utils->iterate(in_data, 0, rows, input, nullptr, component, aex_process_pixel8, output);
}

}  // namespace zt1
