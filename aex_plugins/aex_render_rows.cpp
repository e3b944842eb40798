#include "aex_plugins/aex_render_rows.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "aex_plugins/aex_param_mapping.h"
#include "platform/aesdk/ae_constants.h"

namespace zt1 {

namespace {

// A piece of a row at a time on the stack: host threads allocate nothing.
constexpr A_long piece = 256;

template <class Pixel>
Pixel* row_of(const PF_EffectWorld* world, A_long y)
{
    return reinterpret_cast<Pixel*>(static_cast<char*>(world->data) + std::ptrdiff_t(y) * world->rowbytes);
}

// The same conversions as the pixel functions, one loop per depth.
template <class Pixel>
void read_pixels(const Pixel* from, argb_color* to, A_long count)
{
    constexpr float k = std::is_same_v<Pixel, PF_Pixel> ? 1.0f / 255.0f : 1.0f / 32767.0f;
    for (A_long i = 0; i < count; ++i)
        to[i] = {float(from[i].alpha) * k, float(from[i].red) * k, float(from[i].green) * k, float(from[i].blue) * k};
}

void write_pixels(const argb_color* from, PF_Pixel* to, A_long count)
{
    for (A_long i = 0; i < count; ++i)
        to[i] = {aex_channel8(from[i].a), aex_channel8(from[i].r), aex_channel8(from[i].g), aex_channel8(from[i].b)};
}

void write_pixels(const argb_color* from, PF_Pixel16* to, A_long count)
{
    for (A_long i = 0; i < count; ++i)
        to[i] = {aex_channel16(from[i].a), aex_channel16(from[i].r), aex_channel16(from[i].g),
                 aex_channel16(from[i].b)};
}

template <class Pixel>
PF_Err process_row(void* refcon, A_long y)
{
    const aex_row_job& job = *static_cast<const aex_row_job*>(refcon);
    const Pixel* from = row_of<Pixel>(job.source, y);
    Pixel* to = row_of<Pixel>(job.output, y);
    argb_color colours[piece];
    try {
        for (A_long x = 0; x < job.output->width; x += piece) {
            const A_long n = std::min(piece, job.output->width - x);
            read_pixels(from + x, colours, n);
            job.rows->process_row(x, y, {colours, std::size_t(n)}, {colours, std::size_t(n)});
            write_pixels(colours, to + x, n);
        }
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

PF_Err aex_process_row8(void* refcon, A_long, A_long y, PF_Pixel*, PF_Pixel*)
{
    return process_row<PF_Pixel>(refcon, y);
}

PF_Err aex_process_row16(void* refcon, A_long, A_long y, PF_Pixel16*, PF_Pixel16*)
{
    return process_row<PF_Pixel16>(refcon, y);
}

}  // namespace zt1
