/*
 * Text helpers for UTF-8 narrow strings and whole-code-point wide strings. One UTF-8 decoder,
 * driven by a callback, serves both utf8_to_wide and the UTF-8 form of utf16_length, so they agree
 * on how ill-formed bytes are counted.
 */
#include "framework/string_utils.h"

#include <cctype>
#include <cstdint>
#include <cwctype>

namespace zt1 {

// With a 2-byte wchar_t, code points above U+FFFF would not fit in one character.
static_assert(sizeof(wchar_t) == 4, "wide texts hold whole code points");

namespace {

constexpr char32_t replacement_character = 0xFFFD;

bool is_white_space(wchar_t c)
{
    const auto v = static_cast<std::uint32_t>(c);
    // Only values up to 255 reach isspace, which takes unsigned char values.
    return v <= 255 && std::isspace(static_cast<unsigned char>(v)) != 0;
}

bool in_range(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// Calls emit for every code point; ill-formed input is cut into maximal
// subparts as Unicode recommends, each one reported as U+FFFD.
template <typename Emit>
void decode_utf8(std::string_view text, Emit emit)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            emit(static_cast<char32_t>(lead));
            ++i;
            continue;
        }
        int trailing;
        // These bound only the first trailing byte; the loop resets them to 80..BF after it.
        unsigned char low = 0x80, high = 0xBF;  // range of the second byte
        char32_t cp;
        if (in_range(lead, 0xC2, 0xDF)) {
            trailing = 1;
            cp = lead & 0x1F;
        } else if (in_range(lead, 0xE0, 0xEF)) {
            trailing = 2;
            cp = lead & 0x0F;
            // E0 needs A0 or more to reject overlong forms; ED stops at 9F to exclude surrogates.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (in_range(lead, 0xF0, 0xF4)) {
            trailing = 3;
            cp = lead & 0x07;
            // F0 needs 90 or more against overlong forms; F4 stops at 8F so nothing passes
            // U+10FFFF.
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            emit(replacement_character);
            ++i;
            continue;
        }
        ++i;
        bool complete = true;
        for (int k = 0; k < trailing; ++k, low = 0x80, high = 0xBF) {
            // The offending byte is not consumed and starts the next sequence: E2 82 41 gives
            // U+FFFD then 'A'.
            if (i >= n || !in_range(p[i], low, high)) {
                complete = false;
                break;
            }
            cp = (cp << 6) | (p[i] & 0x3F);
            ++i;
        }
        emit(complete ? cp : replacement_character);
    }
}

}  // namespace

std::string to_lower(const std::string& text)
{
    std::string result(text);
    // Cast to unsigned char first, since tolower takes unsigned char values or EOF.
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::wstring to_lower(const std::wstring& text)
{
    std::wstring result(text);
    for (wchar_t& c : result) c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
    return result;
}

void trim_left(std::wstring& text)
{
    std::size_t k = 0;
    while (k < text.size() && is_white_space(text[k])) ++k;
    text.erase(0, k);
}

void trim_right(std::wstring& text)
{
    std::size_t k = text.size();
    while (k > 0 && is_white_space(text[k - 1])) --k;
    text.erase(k);
}

void trim(std::wstring& text)
{
    trim_left(text);
    trim_right(text);
}

std::vector<std::wstring> split(const std::wstring& text, wchar_t delimiter, unsigned max_splits)
{
    std::vector<std::wstring> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(delimiter, start);
        // Checked before each push, so the remainder goes whole: "a,b,c" with 1 gives "a" and
        // "b,c".
        if (max_splits != 0 && pieces.size() == max_splits) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, found == std::wstring::npos ? std::wstring::npos : found - start));
        if (found == std::wstring::npos) break;
        start = found + 1;
        // A leading delimiter still gives an empty first piece, and an empty text gives one empty
        // piece.
        if (start == text.size()) break;
    }
    return pieces;
}

std::wstring utf8_to_wide(const std::string& text)
{
    std::wstring result;
    result.reserve(text.size());
    decode_utf8(text, [&](char32_t cp) { result.push_back(static_cast<wchar_t>(cp)); });
    while (!result.empty() && result.back() == L'\0') result.pop_back();
    return result;
}

std::size_t utf16_length(std::string_view utf8)
{
    std::size_t units = 0;
    // U+FFFD from ill-formed input counts as one unit.
    decode_utf8(utf8, [&](char32_t cp) { units += cp > 0xFFFF ? 2 : 1; });
    return units;
}

std::size_t utf16_length(std::wstring_view text)
{
    std::size_t units = 0;
    for (wchar_t c : text) {
        const auto v = static_cast<std::uint32_t>(c);
        // Values above U+10FFFF count as one unit.
        units += v > 0xFFFF && v <= 0x10FFFF ? 2 : 1;
    }
    return units;
}

}  // namespace zt1
