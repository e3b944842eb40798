/*
 * Converts a theme_lut_record to and from its flat byte form. encode always fills all encoded_size
 * bytes, even when there is no table. decode always allocates a fresh table and fills every entry
 * with opaque alpha.
 */
#include "theme/theme_lut_record.h"

#include <cstring>

#include "theme/little_endian.h"

namespace zt1 {

void theme_lut_record::encode(std::uint8_t* out) const
{
    little_endian::put_f32(out, angle);
    little_endian::put_u16(out + 4, edge);
    little_endian::put_u16(out + 6, reserved);
    std::uint8_t* p = out + data_offset;
    // Without a table the data area is zero-filled, so the record still takes up its full fixed
    // size.
    if (!table) {
        std::memset(p, 0, encoded_size - data_offset);
        return;
    }
    // Each entry takes 12 bytes (three floats); alpha is not written.
    for (const argb_color& e : table->entries()) {
        little_endian::put_f32(p, e.r);
        little_endian::put_f32(p + 4, e.g);
        little_endian::put_f32(p + 8, e.b);
        p += 12;
    }
}

theme_lut_record theme_lut_record::decode(const std::uint8_t* in)
{
    theme_lut_record record;
    record.angle = little_endian::get_f32(in);
    record.edge = little_endian::get_u16(in + 4);
    record.reserved = little_endian::get_u16(in + 6);
    // Starts black, but the loop overwrites every entry, including alpha, which is set to 1.
    auto table = std::make_shared<lut_argb<32>>(lut_init_black);
    const std::uint8_t* p = in + data_offset;
    // Each iteration reads three floats and advances p by 12, matching the layout that encode
    // writes.
    for (std::size_t i = 0; i < table->size(); ++i, p += 12)
        (*table)[i] = {1.0f, little_endian::get_f32(p), little_endian::get_f32(p + 4), little_endian::get_f32(p + 8)};
    record.table = std::move(table);
    return record;
}

}  // namespace zt1
