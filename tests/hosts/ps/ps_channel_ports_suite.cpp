// The fake host's channel ports: reads and writes rectangles of a channel
// into plug-in memory of any row and column spacing, 8 or 16 bits a sample.
#include <cstring>

#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_fake_host.h"

namespace zt1::test {
namespace {

std::string rect_text(const VRect& r)
{
    return "(" + std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
           std::to_string(r.right) + ")";
}

// Ports are resolved through the host's binding; a port it never issued is reported as misuse and
// yields null.
PIChannelPortDesc* find_port(ps_host_state& state, PIChannelPort port, const char* call)
{
    PIChannelPortDesc* p = state.binding.port(port);
    if (!p) state.report_misuse(std::string(call) + " with a port the host never gave");
    return p;
}

// Accepts only non-empty rectangles wholly inside width by height, with bottom and right
// exclusive. E.g. on a 4-wide, 3-high channel, (0,0,3,4) passes but (0,0,4,4) and (1,1,1,2) fail.
bool inside(const VRect& r, std::int32_t width, std::int32_t height)
{
    return r.top >= 0 && r.left >= 0 && r.bottom <= height && r.right <= width && r.top < r.bottom && r.left < r.right;
}

// The layout check shared by reads and writes.
SPErr check_memory(const PixelMemoryDesc* memory, const VRect& rect, std::int32_t depth)
{
    if (!memory || !memory->data) return paramErr;
    if (memory->depth != depth) return errUnsupportedDepth;
    if (memory->bitOffset != 0) return errUnsupportedBitOffset;
    // Columns must be whole bytes and hold at least one sample, so 8-bit samples may sit 32 bits
    // apart but not 4.
    if (memory->colBits < depth || memory->colBits % 8 != 0) return errUnsupportedColBits;
    const std::int64_t width = rect.right - rect.left;
    // Rows must be whole bytes and fit the rectangle's width. E.g. a 10-wide rectangle at colBits
    // 16 needs rowBits of at least 160.
    if (memory->rowBits % 8 != 0 || memory->rowBits < memory->colBits * width) return errUnsupportedRowBits;
    return noErr;
}

// Offsets are relative to the rectangle's origin: y rows of rowBits/8 bytes plus x columns of
// colBits/8 bytes. E.g. rowBits 320 and colBits 16 put (3, 2) at byte 86.
unsigned char* sample_at(const PixelMemoryDesc* memory, std::int32_t x, std::int32_t y)
{
    return static_cast<unsigned char*>(memory->data) + static_cast<std::size_t>(y) * (memory->rowBits / 8) +
           static_cast<std::size_t>(x) * (memory->colBits / 8);
}

// 8-bit memory keeps only the low byte. 16-bit samples are copied in host byte order through
// memcpy, which also tolerates unaligned addresses.
void store(const PixelMemoryDesc* memory, std::int32_t x, std::int32_t y, std::uint16_t value)
{
    unsigned char* p = sample_at(memory, x, y);
    if (memory->depth == 8) {
        *p = static_cast<unsigned char>(value);
    } else {
        std::memcpy(p, &value, sizeof value);
    }
}

std::uint16_t load(const PixelMemoryDesc* memory, std::int32_t x, std::int32_t y)
{
    const unsigned char* p = sample_at(memory, x, y);
    if (memory->depth == 8) return *p;
    std::uint16_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// CanRead and CanWrite share this path, and the channel's can_status is returned as is. The answer
// is written only when the port exists and that status is noErr. A port opened for writing answers
// false to CanRead, and a read port answers false to CanWrite, whatever the channel's flags.
SPErr can_access(PIChannelPort port, Boolean* answer, bool write)
{
    ps_host_state& state = ps_fake_host::active().state();
    const char* call = write ? "CanWrite" : "CanRead";
    PIChannelPortDesc* p = find_port(state, port, call);
    SPErr status = p ? static_cast<SPErr>(p->channel->can_status) : paramErr;
    // A null out-parameter is misuse and overrides the channel's status with paramErr.
    if (!answer) {
        state.report_misuse(std::string(call) + " without an out-parameter");
        status = paramErr;
    } else if (p && status == noErr) {
        *answer = write ? (p->write && p->channel->writable) : (!p->write && p->channel->readable);
    }
    state.log.add(std::string(call) + " " + (p ? p->channel->name : "?") + " -> " + std::to_string(status));
    return status;
}

SPErr can_read(PIChannelPort port, Boolean* canRead) { return can_access(port, canRead, false); }

SPErr can_write(PIChannelPort port, Boolean* canWrite) { return can_access(port, canWrite, true); }

SPErr read_pixels_from_level(PIChannelPort port, std::int32_t level, VRect* rect, const PixelMemoryDesc* memory)
{
    ps_host_state& state = ps_fake_host::active().state();
    PIChannelPortDesc* p = find_port(state, port, "ReadPixelsFromLevel");
    SPErr status = noErr;
    // Only level 0 exists here. A write port, or an unreadable channel, fails before the rectangle
    // is looked at.
    if (!p || !rect || p->write || !p->channel->readable || level != 0) {
        status = paramErr;
    } else if (!inside(*rect, p->width, p->height)) {
        status = paramErr;
    } else if ((status = check_memory(memory, *rect, p->channel->depth)) == noErr &&
               (status = p->channel->read_status) == noErr) {
        // Channel samples are row-major at y*width+x. Each lands at its offset from the
        // rectangle's top-left corner in plug-in memory.
        for (std::int32_t y = rect->top; y < rect->bottom; ++y)
            for (std::int32_t x = rect->left; x < rect->right; ++x)
                store(memory, x - rect->left, y - rect->top,
                      p->channel->samples[static_cast<std::size_t>(y) * p->width + x]);
    }
    state.log.add("ReadPixelsFromLevel " + (p ? p->channel->name : std::string("?")) + " " +
                  (rect ? rect_text(*rect) : std::string("null")) + " -> " + std::to_string(status));
    return status;
}

// Nearest sample of the source rectangle for each destination sample.
SPErr read_scaled_pixels(PIChannelPort port, VRect* rect, const PSScaling* scaling, const PixelMemoryDesc* memory)
{
    ps_host_state& state = ps_fake_host::active().state();
    PIChannelPortDesc* p = find_port(state, port, "ReadScaledPixels");
    SPErr status = noErr;
    if (!p || !rect || !scaling || p->write || !p->channel->readable) {
        status = paramErr;
    } else {
        const VRect& src = scaling->sourceRect;
        const VRect& dst = scaling->destinationRect;
        // The requested rectangle must be a non-empty part of a non-empty destination rectangle,
        // and the source must lie inside the channel.
        const bool dst_valid = dst.top < dst.bottom && dst.left < dst.right && rect->top >= dst.top &&
                               rect->left >= dst.left && rect->bottom <= dst.bottom && rect->right <= dst.right &&
                               rect->top < rect->bottom && rect->left < rect->right;
        if (!inside(src, p->width, p->height) || !dst_valid) {
            status = paramErr;
        } else if ((status = check_memory(memory, *rect, p->channel->depth)) == noErr &&
                   (status = p->channel->read_status) == noErr) {
            const std::int64_t sw = src.right - src.left, sh = src.bottom - src.top;
            const std::int64_t dw = dst.right - dst.left, dh = dst.bottom - dst.top;
            for (std::int32_t y = rect->top; y < rect->bottom; ++y) {
                // Picks the source row whose span holds the destination row's centre, rounding
                // down, in 64-bit arithmetic. E.g. a source height of 10 onto a destination height
                // of 4 maps rows 0 to 3 onto source rows 1, 3, 6 and 8. Since y-dst.top stays
                // below dh, sy stays below src.bottom.
                const std::int64_t sy = src.top + ((2 * (y - dst.top) + 1) * sh) / (2 * dh);
                for (std::int32_t x = rect->left; x < rect->right; ++x) {
                    const std::int64_t sx = src.left + ((2 * (x - dst.left) + 1) * sw) / (2 * dw);
                    store(memory, x - rect->left, y - rect->top,
                          p->channel->samples[static_cast<std::size_t>(sy) * p->width + sx]);
                }
            }
        }
    }
    state.log.add("ReadScaledPixels " + (p ? p->channel->name : std::string("?")) + " " +
                  (rect ? rect_text(*rect) : std::string("null")) + " from " +
                  (scaling ? rect_text(scaling->sourceRect) : std::string("null")) + " -> " + std::to_string(status));
    return status;
}

SPErr write_pixels_to_base_level(PIChannelPort port, VRect* rect, const PixelMemoryDesc* memory)
{
    ps_host_state& state = ps_fake_host::active().state();
    PIChannelPortDesc* p = find_port(state, port, "WritePixelsToBaseLevel");
    SPErr status = noErr;
    // Writing needs a write port on a writable channel. The rectangle, the layout and then
    // write_status are checked in the same order as reads.
    if (!p || !rect || !p->write || !p->channel->writable) {
        status = paramErr;
    } else if (!inside(*rect, p->width, p->height)) {
        status = paramErr;
    } else if ((status = check_memory(memory, *rect, p->channel->depth)) == noErr &&
               (status = p->channel->write_status) == noErr) {
        for (std::int32_t y = rect->top; y < rect->bottom; ++y)
            for (std::int32_t x = rect->left; x < rect->right; ++x)
                p->channel->samples[static_cast<std::size_t>(y) * p->width + x] =
                    load(memory, x - rect->left, y - rect->top);
    }
    state.log.add("WritePixelsToBaseLevel " + (p ? p->channel->name : std::string("?")) + " " +
                  (rect ? rect_text(*rect) : std::string("null")) + " -> " + std::to_string(status));
    return status;
}

PSChannelPortsSuite1 suite{can_read, can_write, read_pixels_from_level, write_pixels_to_base_level, read_scaled_pixels};

}  // namespace

const PSChannelPortsSuite1* ps_fake_channel_ports_suite() { return &suite; }

}  // namespace zt1::test
