/*
 * Collects PiPL properties in the order they are added and serialises them only when bytes() is
 * called. Each add_* turns its value into little-endian bytes and passes them to add, which
 * converts the key to its integer. A bad key, an overlong string or text that does not fit its
 * field throws invalid_argument before anything is stored, so a failed add leaves the list
 * unchanged.
 */
#include "tools/aex_pipl/pipl_writer.h"

#include <stdexcept>
#include <string>

namespace zt1 {

namespace {

// Low byte first.
void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

}  // namespace

// "abcd" gives 0x61626364, which put_u32 later stores as the bytes 64 63 62 61. Codes of any
// length other than four throw.
std::uint32_t pipl_fourcc(std::string_view code)
{
    if (code.size() != 4) throw std::invalid_argument("four-character code expected: " + std::string(code));
    std::uint32_t v = 0;
    // Each char is cast to uint8_t first, so a negative char cannot sign-extend into the higher
    // bytes.
    for (char c : code) v = (v << 8) | std::uint8_t(c);
    return v;
}

void pipl_writer::add(std::string_view key, std::vector<std::uint8_t> data)
{
    properties_.push_back({pipl_fourcc(key), std::move(data)});
}

void pipl_writer::add_u32(std::string_view key, std::uint32_t value)
{
    std::vector<std::uint8_t> d;
    put_u32(d, value);
    add(key, std::move(d));
}

void pipl_writer::add_u16(std::string_view key, std::uint16_t value)
{
    std::vector<std::uint8_t> d;
    put_u16(d, value);
    add(key, std::move(d));
}

void pipl_writer::add_u16_pair(std::string_view key, std::uint16_t first, std::uint16_t second)
{
    std::vector<std::uint8_t> d;
    put_u16(d, first);
    put_u16(d, second);
    add(key, std::move(d));
}

void pipl_writer::add_fourcc(std::string_view key, std::string_view code) { add_u32(key, pipl_fourcc(code)); }

void pipl_writer::add_pascal_string(std::string_view key, std::string_view text)
{
    if (text.size() > 255) throw std::invalid_argument("PiPL string longer than 255 characters");
    // The length byte comes first; an empty text yields the single byte 0.
    std::vector<std::uint8_t> d{std::uint8_t(text.size())};
    d.insert(d.end(), text.begin(), text.end());
    add(key, std::move(d));
}

void pipl_writer::add_c_string(std::string_view key, std::string_view text, std::size_t size)
{
    // The +1 is for the terminating NUL, so text of exactly size - 1 characters still fits.
    if (text.size() + 1 > size) throw std::invalid_argument("PiPL text does not fit its field");
    std::vector<std::uint8_t> d(text.begin(), text.end());
    // The zero padding also provides the terminating NUL.
    d.resize(size, 0);
    add(key, std::move(d));
}

std::vector<std::uint8_t> pipl_writer::bytes() const
{
    std::vector<std::uint8_t> out;
    // Header: 16-bit 1, 32-bit 0, then the property count.
    put_u16(out, 1);
    put_u32(out, 0);
    put_u32(out, std::uint32_t(properties_.size()));
    for (const auto& p : properties_) {
        put_u32(out, pipl_fourcc("8BIM"));
        put_u32(out, p.key);
        put_u32(out, 0);
        // The length field records the unpadded data size.
        put_u32(out, std::uint32_t(p.data.size()));
        out.insert(out.end(), p.data.begin(), p.data.end());
        // Pads to a multiple of four: 5 data bytes get 3 zeros, while 8 bytes get (4 - 0) % 4 = 0.
        out.resize(out.size() + (4 - p.data.size() % 4) % 4, 0);
    }
    return out;
}

}  // namespace zt1
