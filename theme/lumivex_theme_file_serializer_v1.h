#pragma once
// Theme files (".lvx"): magic "1vxl", format, theme version (format 2 on),
// uid, background, name and the table records; format 3 is written, and from
// format 3 on record 0 is the post-processing slot.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "theme/lumivex_theme_v1.h"

namespace zt1 {

class lumivex_theme_file_serializer_v1 {
public:
    // Readers fill the theme only when the whole file read; anchors are
    // appended, so pass a newly constructed theme.
    static bool read_theme_from_file(lumivex_theme_v1& theme, const std::string& path);
    static bool read_theme_from_stream(lumivex_theme_v1& theme, std::istream& in);
    static bool read_theme_from_vector(lumivex_theme_v1& theme, const std::vector<std::uint8_t>& bytes,
                                       std::uint64_t offset);

    // False when the theme does not fit the format (nothing is written, an
    // existing file is left alone) or the stream fails.
    static bool write_theme_to_file(const lumivex_theme_v1& theme, const std::string& path);
    static bool write_theme_to_stream(const lumivex_theme_v1& theme, std::ostream& out);

    // prefix + 8 lower-case hex digits + suffix; either may be null.
    static std::string unsignedIntToHexWithPrefixAndSuffix(std::uint32_t value, const char* prefix, const char* suffix);
    // Hexadecimal stream extraction; 0 when no number can be read.
    static std::uint32_t hexToUnsignedInt(const std::string& text);

    static constexpr std::uint32_t format_written = 3;
    static constexpr std::uint16_t max_name_length = 0xFFFF;
    static constexpr std::uint16_t max_anchor_count = 0xFFFE;
};

}  // namespace zt1
