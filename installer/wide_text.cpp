/*
 * Converts UTF-16 text to UTF-32 wide strings for the wide streams, joining surrogate pairs and
 * replacing lone surrogates.
 */
#include "installer/wide_text.h"

namespace zt1::plugdrop {

namespace {
bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace

std::wstring to_stream_text(std::u16string_view text)
{
    static_assert(sizeof(wchar_t) == 4, "the wide streams hold UTF-32");
    std::wstring result;
    // The output is never longer than the input, since each unit or pair yields one character.
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (is_high_surrogate(c) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            char32_t code = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            result += static_cast<wchar_t>(code);
            ++i;
        } else if (is_high_surrogate(c) || is_low_surrogate(c)) {
            result += L'\xFFFD';
        } else {
            result += static_cast<wchar_t>(c);
        }
    }
    return result;
}

}  // namespace zt1::plugdrop
