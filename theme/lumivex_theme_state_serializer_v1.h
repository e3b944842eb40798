#pragma once
// The fixed-size theme record ("1vsl") carried inside the effect's state: uid,
// a name of at most 100 bytes and eleven table slots (post-processing slot
// plus up to ten anchors). No background, no theme version.

#include <cstdint>
#include <vector>

#include "theme/lumivex_theme_v1.h"

namespace zt1 {

class lumivex_theme_state_serializer_v1 {
public:
    // Makes bytes exactly offset + get_state_size() long and writes the
    // record at offset. Anchors past the tenth do not fit and are left out.
    static bool write_theme_to_vector(const lumivex_theme_v1& theme, std::vector<std::uint8_t>& bytes,
                                      std::uint64_t offset);
    // Fills the theme only when the record reads; pass a newly constructed theme.
    static bool read_theme_from_vector(lumivex_theme_v1& theme, const std::vector<std::uint8_t>& bytes,
                                       std::uint64_t offset);
    static std::uint64_t get_state_size();

private:
    static constexpr std::uint64_t max_luts = 11;
    static constexpr std::uint64_t name_length = 101;
};

}  // namespace zt1
