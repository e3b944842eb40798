#pragma once
// One stored table as the theme file and the theme state record hold it:
// angle, edge, reserved, then r, g, b per grid point in table order (no alpha).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "theme/lut_argb.h"

namespace zt1 {

struct theme_lut_record {
    static constexpr std::size_t data_offset = 8;
    static constexpr std::size_t encoded_size = data_offset + lut_argb<32>::entry_count * 3 * 4;

    float angle = 0.0f;
    std::uint16_t edge = 32;
    std::uint16_t reserved = 0;
    std::shared_ptr<lut_argb<32>> table;  // empty: all-zero data

    // Writes encoded_size bytes.
    void encode(std::uint8_t* out) const;
    // Reads encoded_size bytes; the table's entries become (1, r, g, b).
    static theme_lut_record decode(const std::uint8_t* in);
};

static_assert(theme_lut_record::encoded_size == 393224);

}  // namespace zt1
