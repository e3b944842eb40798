#pragma once
// The document the fake Photoshop filters: its mode, depth, target channels
// and an optional selection of its own depth, with faults that can be set on
// each channel. Samples are 0..255 (8-bit) or 0..32768 (16-bit).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zt1::test {

struct ps_channel {
    std::int16_t type = 0;  // ctRed, ... (platform/pssdk/ps_channel_ports.h)
    std::string name;
    std::int32_t depth = 8;
    std::vector<std::uint16_t> samples;  // row after row

    // Faults.
    bool readable = true;
    bool writable = true;
    std::int32_t can_status = 0;    // answered by CanRead and CanWrite
    std::int32_t read_status = 0;   // answered by the reads, which then copy nothing
    std::int32_t write_status = 0;  // answered by the write, which then stores nothing
};

class ps_document {
public:
    // RGB (8-bit) or RGB48 (16-bit).
    static ps_document rgb(std::int32_t width, std::int32_t height, std::int32_t depth);
    // Channels as Photoshop gives them for the mode: grey, CMYK, Lab, RGB.
    static ps_document of_mode(std::int16_t mode, std::int32_t width, std::int32_t height, std::int32_t depth);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t depth() const { return depth_; }
    std::int16_t mode() const { return mode_; }
    std::uint16_t max_value() const { return depth_ == 16 ? 32768 : 255; }

    std::vector<ps_channel>& channels() { return channels_; }
    const std::vector<ps_channel>& channels() const { return channels_; }
    std::uint16_t& at(std::size_t channel, std::int32_t x, std::int32_t y);
    std::uint16_t at(std::size_t channel, std::int32_t x, std::int32_t y) const;

    // Every sample = value(channel index, x, y).
    void fill(const std::function<std::uint16_t(std::size_t, std::int32_t, std::int32_t)>& value);
    // A fixed pseudo-random picture over the whole value range.
    void fill_pattern(std::uint32_t seed);

    // A selection of depth 8 (0..255) or 16 (0..32768).
    void select(std::int32_t depth, const std::function<std::uint16_t(std::int32_t, std::int32_t)>& value);
    void deselect() { selection_.reset(); }
    const std::optional<ps_channel>& selection() const { return selection_; }
    std::optional<ps_channel>& selection() { return selection_; }

private:
    ps_document(std::int16_t mode, std::int32_t width, std::int32_t height, std::int32_t depth,
                const std::vector<std::pair<std::int16_t, const char*>>& channels);

    std::int16_t mode_;
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t depth_;
    std::vector<ps_channel> channels_;
    std::optional<ps_channel> selection_;
};

}  // namespace zt1::test
