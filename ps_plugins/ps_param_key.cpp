/*
 * Derives a parameter's action key from its id and maps small integral ranges to enumeration codes
 * and back.
 */
#include "ps_plugins/ps_param_key.h"

#include "platform/pssdk/ps_basic_types.h"

namespace zt1 {

std::string ps_param_key_text(object_id id)
{
    static constexpr char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    const std::uint32_t raw = id.value();
    // Folds the 32-bit id into 20 bits by xoring the low 20 bits with the high 20; each 5-bit
    // group, most significant first, then picks one of the 32 characters.
    const std::uint32_t v = (raw & 0xFFFFFu) ^ (raw >> 12);
    return {alphabet[(v >> 15) & 31], alphabet[(v >> 10) & 31], alphabet[(v >> 5) & 31], alphabet[v & 31]};
}

std::uint32_t ps_param_key(object_id id)
{
    const std::string text = ps_param_key_text(id);
    std::uint32_t code = 0;
    for (char c : text) code = (code << 8) | static_cast<unsigned char>(c);
    return code;
}

std::uint32_t ps_enum_code(std::int32_t offset)
{
    static constexpr char digits[] = "0123456789ABCDE";
    const char c = offset >= 0 && offset < ps_enum_code_count ? digits[offset] : '0';
    // Keeps the first three characters of 'PRV0' and puts the offset's digit last, so offset 10
    // gives 'PRVA'; an offset outside 0..14 gives 'PRV0', the same code as offset 0.
    return (ps_four_char("PRV0") & 0xFFFFFF00u) | static_cast<unsigned char>(c);
}

std::int32_t ps_enum_offset(std::uint32_t code)
{
    // Searches the 15 codes in turn, so 'PRV3' gives 3.
    for (std::int32_t i = 0; i < ps_enum_code_count; ++i)
        if (ps_enum_code(i) == code) return i;
    return -1;
}

}  // namespace zt1
