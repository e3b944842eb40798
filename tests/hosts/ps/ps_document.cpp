/*
 * Builds in-memory test images: a private constructor checks size and depth and gives each channel
 * a zero-filled plane, and the factories choose the channel list for each image mode. Samples sit
 * row after row per channel and are reached through at(), which fill and fill_pattern build on;
 * select adds a separate read-only selection plane of the document's width and height.
 */
#include "tests/hosts/ps/ps_document.h"

#include <stdexcept>

#include "platform/pssdk/ps_channel_ports.h"
#include "platform/pssdk/ps_image_modes.h"

namespace zt1::test {

ps_document::ps_document(std::int16_t mode, std::int32_t width, std::int32_t height, std::int32_t depth,
                         const std::vector<std::pair<std::int16_t, const char*>>& channels)
    : mode_(mode), width_(width), height_(height), depth_(depth)
{
    if (width < 1 || height < 1 || (depth != 8 && depth != 16))
        throw std::invalid_argument("ps_document: bad size or depth");
    for (const auto& [type, name] : channels) {
        ps_channel c;
        c.type = type;
        c.name = name;
        c.depth = depth;
        // Both factors are widened before multiplying, so large sizes do not overflow a 32-bit
        // int.
        c.samples.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        channels_.push_back(std::move(c));
    }
}

ps_document ps_document::rgb(std::int32_t width, std::int32_t height, std::int32_t depth)
{
    // Only 16 picks the 48-bit mode; any other depth picks plain RGB, and the constructor rejects
    // it unless it is 8.
    return of_mode(depth == 16 ? plugInModeRGB48 : plugInModeRGBColor, width, height, depth);
}

ps_document ps_document::of_mode(std::int16_t mode, std::int32_t width, std::int32_t height, std::int32_t depth)
{
    // The 8-bit and 16-bit code of each mode give the same channels; the mode is not checked
    // against the depth passed.
    switch (mode) {
    case plugInModeRGBColor:
    case plugInModeRGB48:
        return ps_document(mode, width, height, depth, {{ctRed, "Red"}, {ctGreen, "Green"}, {ctBlue, "Blue"}});
    case plugInModeGrayScale:
    case plugInModeGray16: return ps_document(mode, width, height, depth, {{ctBlack, "Gray"}});
    case plugInModeCMYKColor:
    case plugInModeCMYK64:
        return ps_document(mode, width, height, depth,
                           {{ctCyan, "Cyan"}, {ctMagenta, "Magenta"}, {ctYellow, "Yellow"}, {ctBlack, "Black"}});
    case plugInModeLabColor:
    case plugInModeLab48: return ps_document(mode, width, height, depth, {{ctL, "Lightness"}, {ctA, "a"}, {ctB, "b"}});
    default: throw std::invalid_argument("ps_document: unsupported mode");
    }
}

std::uint16_t& ps_document::at(std::size_t channel, std::int32_t x, std::int32_t y)
{
    // vector::at throws std::out_of_range for a bad channel or an index past the end; in a 4-wide
    // image, x 1 and y 2 is sample 2*4+1 = 9.
    return channels_.at(channel).samples.at(static_cast<std::size_t>(y) * width_ + x);
}

std::uint16_t ps_document::at(std::size_t channel, std::int32_t x, std::int32_t y) const
{
    return channels_.at(channel).samples.at(static_cast<std::size_t>(y) * width_ + x);
}

void ps_document::fill(const std::function<std::uint16_t(std::size_t, std::int32_t, std::int32_t)>& value)
{
    // Visits channel by channel, then row, then column; fill_pattern's sequence of values depends
    // on this order.
    for (std::size_t c = 0; c < channels_.size(); ++c)
        for (std::int32_t y = 0; y < height_; ++y)
            for (std::int32_t x = 0; x < width_; ++x) at(c, x, y) = value(c, x, y);
}

void ps_document::fill_pattern(std::uint32_t seed)
{
    std::uint32_t state = seed * 2654435761u + 1u;
    // 256 for 8-bit and 32769 for 16-bit, so the modulo gives values 0..max_value inclusive.
    const std::uint32_t range = max_value() + 1u;
    fill([&](std::size_t, std::int32_t, std::int32_t) {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::uint16_t>((state >> 8) % range);
    });
}

void ps_document::select(std::int32_t depth, const std::function<std::uint16_t(std::int32_t, std::int32_t)>& value)
{
    if (depth != 8 && depth != 16) throw std::invalid_argument("ps_document: bad selection depth");
    ps_channel s;
    s.type = ctSelectionMask;
    s.name = "Selection";
    s.depth = depth;
    // Read-only, so the binding gives the selection no write port.
    s.writable = false;
    s.samples.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (std::int32_t y = 0; y < height_; ++y)
        for (std::int32_t x = 0; x < width_; ++x) s.samples[static_cast<std::size_t>(y) * width_ + x] = value(x, y);
    selection_ = std::move(s);
}

}  // namespace zt1::test
