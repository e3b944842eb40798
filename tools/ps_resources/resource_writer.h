#pragma once
// Little-endian byte output in the Windows resource layouts: numbers low byte
// first, four-character codes byte-reversed, strings length-prefixed or NUL-ended.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zt1 {

class resource_writer {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void four_char(const char (&code)[5]);
    // One length byte, then the characters; throws std::length_error past 255.
    void pascal_string(std::string_view text);
    void c_string(std::string_view text);
    void raw(const std::vector<std::uint8_t>& data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    // Zero bytes up to the next multiple of four.
    void pad_to_four();

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace zt1
