#include "aex_plugins/aex_render.h"

#include "aex_plugins/aex_param_mapping.h"
#include "aex_plugins/aex_render_rows.h"
#include "platform/aesdk/ae_constants.h"

namespace zt1 {

PF_Err aex_process_pixel8(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out)
{
    constexpr float k = 1.0f / 255.0f;
    const argb_color c{float(in->alpha) * k, float(in->red) * k, float(in->green) * k, float(in->blue) * k};
    argb_color r = c;
    static_cast<icomponent_v1*>(refcon)->process_pixel(x, y, c, r);
    *out = {aex_channel8(r.a), aex_channel8(r.r), aex_channel8(r.g), aex_channel8(r.b)};
    return PF_Err_NONE;
}

PF_Err aex_process_pixel16(void* refcon, A_long x, A_long y, PF_Pixel16* in, PF_Pixel16* out)
{
    constexpr float k = 1.0f / 32767.0f;
    const argb_color c{float(in->alpha) * k, float(in->red) * k, float(in->green) * k, float(in->blue) * k};
    argb_color r = c;
    static_cast<icomponent_v1*>(refcon)->process_pixel(x, y, c, r);
    *out = {aex_channel16(r.a), aex_channel16(r.r), aex_channel16(r.g), aex_channel16(r.b)};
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
    if (output->world_flags & PF_WorldFlag_DEEP)
        return in_data->utils->iterate16(in_data, 0, rows, input, nullptr, component, aex_process_pixel16, output);
    return in_data->utils->iterate(in_data, 0, rows, input, nullptr, component, aex_process_pixel8, output);
}

}  // namespace zt1
