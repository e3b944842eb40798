// The host object's pixel work: channels in, every pixel mapped and blended
// with the selection, channels out.
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "framework/row_mapper.h"
#include "platform/pssdk/ps_status_codes.h"
#include "ps_plugins/ps_call_context.h"
#include "ps_plugins/ps_host_interface.h"
#include "ps_plugins/ps_row_blend.h"
#include "ps_plugins/ps_samples.h"

namespace zt1 {
namespace {

// Longest side, in pixels, of the image a preview renders; larger documents are read scaled down
// to fit.
constexpr std::int64_t preview_max_side = 1400;
// Blocks of eight rows, the steps of the host's progress bar, on the
// hardware's threads once a render has a few hundred thousand pixels.
const band_runner ps_band_runner{hardware_threads(), {8, 0, 0, 65536}};

// Zeroed memory of a*b*c bytes; null when the size overflows or the allocation fails.
std::unique_ptr<std::uint8_t[]> allocate(std::size_t a, std::size_t b, std::size_t c)
{
    const std::size_t max = std::numeric_limits<std::size_t>::max();
    // Each multiplication is checked before it happens: a*b and then a*b*c must not exceed the
    // size_t maximum, and a zero factor also gives null.
    if (a == 0 || b == 0 || c == 0 || a > max / b || a * b > max / c) return nullptr;
    // The trailing () zeroes the bytes, and nothrow turns a failed allocation into null instead of
    // bad_alloc.
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[a * b * c]());
}

// The argb component a channel type fills: 0 alpha, 1 red, 2 green, 3 blue; -1 unknown.
int component_of_channel(std::int16_t type)
{
    // Two channel types land on each of red, green and blue, and one on alpha. Anything else gives
    // -1, which the readers and the writer turn into errUnknownChannelType.
    switch (type) {
    case 1:
    case 5: return 1;
    case 2:
    case 6: return 2;
    case 3:
    case 7: return 3;
    case 4: return 0;
    default: return -1;
    }
}

std::uint16_t load_sample(const std::uint8_t* buffer, std::size_t index, int bytes)
{
    // A sample is one byte or two. Two-byte samples are copied with memcpy in the machine's byte
    // order, so the buffer needs no uint16_t alignment.
    if (bytes == 1) return buffer[index];
    std::uint16_t v;
    std::memcpy(&v, buffer + index * 2, 2);
    return v;
}

void store_sample(std::uint8_t* buffer, std::size_t index, int bytes, std::uint16_t v)
{
    if (bytes == 1)
        buffer[index] = static_cast<std::uint8_t>(v);
    else
        std::memcpy(buffer + index * 2, &v, 2);
}

float* pixel_at(image& picture, std::size_t x, std::size_t y)
{
    // Assumes four floats per pixel, the argb_float layout every image here is made with.
    return reinterpret_cast<float*>(picture.row(y)) + x * 4;
}

bool fits_row_bits(std::int64_t width, std::int32_t depth)
{
    // A row's size in bits goes to PixelMemoryDesc as an int32: a width of 134217728 at depth 16
    // is 2^31 bits and is refused.
    return width * depth <= std::numeric_limits<std::int32_t>::max();
}

struct read_size {
    std::int64_t width, height;
    // Read through the host's scaling at twice the size, then averaged.
    bool scaled;
};

// A preview's longer side is at most preview_max_side, the other side in
// proportion (in double, truncated); a final render keeps the document's size.
read_size size_to_read(std::int64_t w, std::int64_t h, bool preview)
{
    // A 1000 x 800 preview, or any final render, is read at its own size, unscaled.
    if (!preview || (w <= preview_max_side && h <= preview_max_side)) return {w, h, false};
    const auto longest = static_cast<double>(preview_max_side);
    std::int64_t ws = preview_max_side, hs = preview_max_side;
    // For a 4000 x 3000 preview, w >= h, so hs = 3000 / 4000 * 1400 = 1050 and the size is 1400 x
    // 1050.
    if (w >= h)
        hs = static_cast<std::int64_t>(static_cast<double>(h) / static_cast<double>(w) * longest);
    else
        ws = static_cast<std::int64_t>(static_cast<double>(w) / static_cast<double>(h) * longest);
    // Very thin documents keep at least one pixel: 10000 x 3 gives 0.42, truncated to 0, then
    // raised to 1.
    return {ws < 1 ? 1 : ws, hs < 1 ? 1 : hs, true};
}

// The selection into all four components of the mask and into the source's
// alpha; without a selection everything is selected.
bool read_selection(ps_call_context& context, ReadChannelDesc* selection, const VRect& bounds, read_size size,
                    std::uint8_t* buffer, image& mask, image& source)
{
    // Without a selection nothing is read, and depth only stands in until the loop below sets
    // every mask value to 1.
    const std::int32_t depth = selection ? selection->depth : 8;
    if (selection) {
        // Unlike the channels, the selection is read straight at the target size, never at twice
        // it.
        VRect rect{0, 0, static_cast<std::int32_t>(size.height), static_cast<std::int32_t>(size.width)};
        PSScaling scaling{bounds, rect};
        // Samples are packed one per column, in rows of depth * width bits.
        PixelMemoryDesc memory{buffer, static_cast<std::int32_t>(depth * size.width), depth, 0, depth};
        if (context.channel_ports->ReadScaledPixels(selection->port, &rect, &scaling, &memory) != kSPNoError) {
            *context.result = errPlugInHostInsufficient;
            return false;
        }
    }
    const auto uw = static_cast<std::size_t>(size.width), uh = static_cast<std::size_t>(size.height);
    for (std::size_t y = 0; y < uh; ++y)
        for (std::size_t x = 0; x < uw; ++x) {
            const std::size_t i = y * uw + x;
            float m = 1.0f;
            if (selection)
                m = depth == 8 ? ps_mask8_to_float(buffer[i]) : ps_mask16_to_float(load_sample(buffer, i, 2));
            float* mp = pixel_at(mask, x, y);
            // A targeted alpha channel, read later, overwrites the source alpha set here.
            mp[0] = mp[1] = mp[2] = mp[3] = m;
            pixel_at(source, x, y)[0] = m;
        }
    return true;
}

// One target channel into its component of the source. False when it cannot
// be read; host failures and unknown channel types also set the result.
bool read_channel(ps_call_context& context, ReadChannelDesc& channel, const VRect& bounds, read_size size,
                  std::int32_t depth, std::uint8_t* buffer, image& source)
{
    Boolean can_read = 0;
    // Only a host failure sets the result; a port that merely cannot be read returns false and
    // leaves the result untouched.
    if (context.channel_ports->CanRead(channel.port, &can_read) != kSPNoError) {
        *context.result = errPlugInHostInsufficient;
        return false;
    }
    if (!can_read) return false;
    SPErr status;
    if (!size.scaled) {
        VRect rect = bounds;
        PixelMemoryDesc memory{buffer, static_cast<std::int32_t>(size.width * depth), depth, 0, depth};
        status = context.channel_ports->ReadPixelsFromLevel(channel.port, 0, &rect, &memory);
    } else {
        // A scaled read asks for twice the target size, matching the 2uw x 2uh buffer that
        // acquire_images allocates; a 1400 x 1050 preview reads 2800 x 2100.
        VRect rect{0, 0, static_cast<std::int32_t>(2 * size.height), static_cast<std::int32_t>(2 * size.width)};
        PSScaling scaling{bounds, rect};
        PixelMemoryDesc memory{buffer, static_cast<std::int32_t>(2 * size.width * depth), depth, 0, depth};
        status = context.channel_ports->ReadScaledPixels(channel.port, &rect, &scaling, &memory);
    }
    if (status != kSPNoError) {
        *context.result = errPlugInHostInsufficient;
        return false;
    }
    const int component = component_of_channel(channel.channelType);
    if (component < 0) {
        *context.result = errUnknownChannelType;
        return false;
    }
    const int bytes = (depth + 7) / 8;
    const auto uw = static_cast<std::size_t>(size.width), uh = static_cast<std::size_t>(size.height);
    for (std::size_t y = 0; y < uh; ++y)
        for (std::size_t x = 0; x < uw; ++x) {
            std::uint32_t v;
            if (!size.scaled) {
                v = load_sample(buffer, y * uw + x, bytes);
            } else {
                // The mean of the 2 x 2 block read for this pixel.
                const std::size_t top = (2 * y) * (2 * uw) + 2 * x, bottom = top + 2 * uw;
                // For uw = 3, x = 1, y = 1: top = 2*6 + 2 = 14 and bottom = 20. The four samples
                // are summed in uint32, so four 65535s cannot overflow, and the shift truncates
                // the mean.
                v = (static_cast<std::uint32_t>(load_sample(buffer, top, bytes)) + load_sample(buffer, top + 1, bytes) +
                     load_sample(buffer, bottom, bytes) + load_sample(buffer, bottom + 1, bytes)) >>
                    2;
            }
            // The component comes from the channel type, so the order of channels in the list does
            // not matter.
            pixel_at(source, x, y)[component] = bytes == 1 ? ps_sample8_to_float(static_cast<std::uint8_t>(v))
                                                           : ps_sample16_to_float(static_cast<std::uint16_t>(v));
        }
    return true;
}

// Rows of a mapped result blended with the selection, in place.
void blend_rows(const image& source, const image& mask, image& result, std::int64_t first, std::int64_t end)
{
    // The result row is both the mapped input and the output of the blend; source and mask supply
    // the original pixel and its selection.
    for (auto y = static_cast<std::size_t>(first); y < static_cast<std::size_t>(end); ++y) {
        auto* r = reinterpret_cast<argb_color*>(result.row(y));
        ps_blend_row(reinterpret_cast<const argb_color*>(source.row(y)), r,
                     reinterpret_cast<const argb_color*>(mask.row(y)), r, source.width);
    }
}

}  // namespace

// Reads the selection and the target channels into three new float images sized by size_to_read. A
// false return with an unchanged result means nothing usable was found; the error paths also set
// the call's result.
bool ps_host_interface::acquire_images(ps_call_context& context, bool preview)
{
    ReadImageDocumentDesc* doc = context.document_info;
    ReadChannelDesc* first = doc ? doc->targetCompositeChannels : nullptr;
    // No target channels or no ports suite: false, with the result untouched.
    if (!first || !context.channel_ports) return false;
    const VRect bounds = first->bounds;
    // The differences are taken in int64, so extreme bounds cannot overflow int32.
    const std::int64_t w = static_cast<std::int64_t>(bounds.right) - bounds.left;
    const std::int64_t h = static_cast<std::int64_t>(bounds.bottom) - bounds.top;
    if (w <= 0 || h <= 0) return false;
    const read_size size = size_to_read(w, h, preview);
    const std::int32_t depth = doc->depth;
    ReadChannelDesc* selection = doc->selection;
    const std::int32_t selection_depth = selection ? selection->depth : 8;
    // Only 8 and 16 bits are handled. The channel row check uses twice the width, which is the
    // width of a scaled read.
    if ((depth != 8 && depth != 16) || (selection_depth != 8 && selection_depth != 16) ||
        !fits_row_bits(2 * size.width, depth) || !fits_row_bits(size.width, selection_depth)) {
        *context.result = errPlugInHostInsufficient;
        return false;
    }
    const int bytes = (depth + 7) / 8;
    const auto uw = static_cast<std::size_t>(size.width), uh = static_cast<std::size_t>(size.height);

    // The old images are released before the new ones are made, so the two sets are never held at
    // once.
    source.reset();
    result.reset();
    mask.reset();
    std::unique_ptr<std::uint8_t[]> channel, selected;
    try {
        source = ps_make_image(uw, uh, argb_float);
        result = ps_make_image(uw, uh, argb_float);
        mask = ps_make_image(uw, uh, argb_float);
        channel = size.scaled ? allocate(2 * uw, 2 * uh, bytes) : allocate(uw, uh, bytes);
        selected = allocate(uw, uh, (selection_depth + 7) / 8);
    } catch (const std::bad_alloc&) {}
    if (!source || !source->data || !result || !result->data || !mask || !mask->data || !channel || !selected) {
        // Nothing half-made stays behind to be rendered or written.
        source.reset();
        result.reset();
        mask.reset();
        *context.result = memFullErr;
        return false;
    }

    // The selection comes first because it writes the source alpha, which a targeted alpha channel
    // then overrides.
    if (!read_selection(context, selection, bounds, size, selected.get(), *mask, *source)) return false;
    for (ReadChannelDesc* ch = first; ch; ch = ch->next) {
        // A result already set stops the reading but reports true; later channels are left unread.
        if (*context.result != 0) return true;
        if (!read_channel(context, *ch, bounds, size, depth, channel.get(), *source)) return false;
    }
    return true;
}

// Does nothing unless a change was counted since the last render. Otherwise it maps source into
// result through the component's row mapper, blends the result with the mask, and posts setup,
// render and setdown events around the work.
void ps_host_interface::render(ps_call_context& context, bool preview)
{
    if (pending_renders < 1) return;
    // The count is cleared before rendering, so changes posted during the render count toward the
    // next one.
    pending_renders = 0;
    auto owner = component.lock();
    // If the component is already gone, the count stays consumed and nothing is rendered.
    if (!owner) return;
    if (!source || !source->has_pixels() || !result || !result->has_pixels() || !mask || !mask->has_pixels()) return;
    const bool open = view_is_open();
    // The view gets the source pixels only when it is open.
    post_event(host_event(event_render_setup, invalid_id, open ? source : nullptr));

    // One progress step for each eight rows: a 100-row image gets a total of 12.
    const auto total = static_cast<std::int32_t>(source->height / 8);
    std::int32_t counter = 0;
    ProgressProc progress = context.filter_record ? context.filter_record->progressProc : nullptr;
    const auto width = static_cast<std::int64_t>(source->width), height = static_cast<std::int64_t>(source->height);
    // Mapped into the result, then blended there; only the row interface
    // may run on several threads.
    const row_mapper mapper(*owner, plane_of(*source), plane_of(*result), {0, 0, width, height});
    // A mapper that cannot run in parallel gets the same runner confined to one thread.
    const band_runner runner = mapper.parallel() ? ps_band_runner : ps_band_runner.on_one_thread();
    // Progress after every eighth row, counted from the first; only this
    // thread talks to the host.
    runner.run(
        0, height, width,
        [&](std::int64_t first, std::int64_t end) {
            mapper.map(first, end);
            blend_rows(*source, *mask, *result, first, end);
        },
        [&](std::int64_t) {
            // Previews report no progress; final renders report only when the record has a
            // progress procedure.
            if (!preview && progress) progress(counter++, total);
        });

    // The pixels go with the render event only when the view is open to show them.
    if (open)
        post_event(host_event(event_render, invalid_id, source, result));
    else
        post_event(host_event(event_render, invalid_id));
    post_event(host_event(event_render_setdown, invalid_id));
}

// Converts the result back to samples channel by channel and writes each channel through its write
// port, at the document's full size.
bool ps_host_interface::write_result(ps_call_context& context)
{
    ReadImageDocumentDesc* doc = context.document_info;
    ReadChannelDesc* first = doc ? doc->targetCompositeChannels : nullptr;
    if (!first || !context.channel_ports) return false;
    const VRect bounds = first->bounds;
    const std::int64_t w = static_cast<std::int64_t>(bounds.right) - bounds.left;
    const std::int64_t h = static_cast<std::int64_t>(bounds.bottom) - bounds.top;
    const std::int32_t depth = doc->depth;
    // Only a full-size result of this document is written (never a preview).
    if (w <= 0 || h <= 0 || !result || !result->has_pixels() || result->width != static_cast<std::size_t>(w) ||
        result->height != static_cast<std::size_t>(h))
        return false;
    // Only 8 and 16 bits are written, and the row in bits must fit in an int32.
    if ((depth != 8 && depth != 16) || !fits_row_bits(w, depth)) {
        *context.result = errPlugInHostInsufficient;
        return false;
    }
    const int bytes = depth / 8;
    const auto uw = static_cast<std::size_t>(w), uh = static_cast<std::size_t>(h);
    std::unique_ptr<std::uint8_t[]> channel = allocate(uw, uh, bytes);
    if (!channel) {
        *context.result = memFullErr;
        return false;
    }
    for (ReadChannelDesc* ch = first; ch; ch = ch->next) {
        // An error already in the result stops the writes and reports true.
        if (*context.result != 0) return true;
        Boolean can_write = 0;
        if (context.channel_ports->CanWrite(ch->writePort, &can_write) != kSPNoError) {
            *context.result = errPlugInHostInsufficient;
            return false;
        }
        // A port that cannot be written stops the loop with false and no result code.
        if (!can_write) return false;
        const int component = component_of_channel(ch->channelType);
        if (component < 0) {
            *context.result = errUnknownChannelType;
            return false;
        }
        for (std::size_t y = 0; y < uh; ++y)
            for (std::size_t x = 0; x < uw; ++x) {
                // The component that matches the channel type is converted to an 8-bit or 16-bit
                // sample.
                const float f = pixel_at(*result, x, y)[component];
                store_sample(channel.get(), y * uw + x, bytes,
                             bytes == 1 ? ps_float_to_sample8(f) : ps_float_to_sample16(f));
            }
        VRect rect = bounds;
        // The whole bounds rectangle goes to the base level in one write.
        PixelMemoryDesc memory{channel.get(), static_cast<std::int32_t>(w * depth), depth, 0, depth};
        if (context.channel_ports->WritePixelsToBaseLevel(ch->writePort, &rect, &memory) != kSPNoError) {
            *context.result = errPlugInHostInsufficient;
            return false;
        }
    }
    return true;
}

}  // namespace zt1
