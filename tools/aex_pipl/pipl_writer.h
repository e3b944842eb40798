#pragma once
// Writes a PiPL resource: a 16-bit 1, a 32-bit version 0, the property
// count, then each property as vendor '8BIM', key, id 0, data length and the
// data zero-padded to four bytes. Little-endian throughout; four-character
// codes are stored as the little-endian integer of the code.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zt1 {

class pipl_writer {
public:
    void add(std::string_view key, std::vector<std::uint8_t> data);

    void add_u32(std::string_view key, std::uint32_t value);
    void add_u16(std::string_view key, std::uint16_t value);
    void add_u16_pair(std::string_view key, std::uint16_t first, std::uint16_t second);
    void add_fourcc(std::string_view key, std::string_view code);
    // One length byte, then the characters (at most 255).
    void add_pascal_string(std::string_view key, std::string_view text);
    // The text, NUL-terminated, zero-padded to `size` bytes.
    void add_c_string(std::string_view key, std::string_view text, std::size_t size);

    std::vector<std::uint8_t> bytes() const;

private:
    struct property {
        std::uint32_t key;
        std::vector<std::uint8_t> data;
    };
    std::vector<property> properties_;
};

// The integer of a four-character code, first character in the high byte.
std::uint32_t pipl_fourcc(std::string_view code);

}  // namespace zt1
