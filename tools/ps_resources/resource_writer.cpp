/*
 * Appends values little-endian to bytes_ by building wider writes from narrower ones: u32 is two
 * u16 writes and u16 is two u8 writes. four_char goes through ps_four_char and then u32.
 */
#include "tools/ps_resources/resource_writer.h"

#include <stdexcept>

#include "platform/pssdk/ps_basic_types.h"

namespace zt1 {

void resource_writer::u16(std::uint16_t value)
{
    u8(static_cast<std::uint8_t>(value & 0xFF));
    u8(static_cast<std::uint8_t>(value >> 8));
}

void resource_writer::u32(std::uint32_t value)
{
    // For example, 0x00160002 comes out as the bytes 02 00 16 00.
    u16(static_cast<std::uint16_t>(value & 0xFFFF));
    u16(static_cast<std::uint16_t>(value >> 16));
}

void resource_writer::four_char(const char (&code)[5]) { u32(ps_four_char(code)); }

void resource_writer::pascal_string(std::string_view text)
{
    // The length check runs before anything is written, so a string that is too long leaves bytes_
    // unchanged.
    if (text.size() > 255) throw std::length_error("resource string longer than 255 characters");
    u8(static_cast<std::uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

// Unlike pascal_string, there is no length limit; the text is followed by a single zero byte.
void resource_writer::c_string(std::string_view text)
{
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    u8(0);
}

void resource_writer::pad_to_four()
{
    while (bytes_.size() % 4 != 0) u8(0);
}

}  // namespace zt1
