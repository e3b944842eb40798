// The uid text of theme file names: eight lower-case hex digits.

#include <cstdio>
#include <sstream>

#include "theme/lumivex_theme_file_serializer_v1.h"

namespace zt1 {

// Formats value as eight zero-padded lower-case hex digits between prefix and suffix. A null
// prefix or suffix is skipped; for example, 0x1a2b with "theme_" and ".lvx" gives
// "theme_00001a2b.lvx".
std::string lumivex_theme_file_serializer_v1::unsignedIntToHexWithPrefixAndSuffix(std::uint32_t value,
                                                                                  const char* prefix,
                                                                                  const char* suffix)
{
    // Eight digits plus the NUL; a 32-bit value never needs more.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
    std::string text;
    if (prefix) text += prefix;
    text += digits;
    if (suffix) text += suffix;
    return text;
}

std::uint32_t lumivex_theme_file_serializer_v1::hexToUnsignedInt(const std::string& text)
{
    std::istringstream in(text);
    std::uint32_t value = 0;
    // Returns 0 when the text does not start with hex digits or overflows 32 bits, so 0 also marks
    // failure. Reading stops at the first non-hex character, so "1aZ" gives 0x1a.
    if (!(in >> std::hex >> value)) return 0;
    return value;
}

}  // namespace zt1
