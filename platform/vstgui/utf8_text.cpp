/*
 * Checks, repairs and walks UTF-8 by hand. sequenceLength decodes one sequence at a byte offset
 * and rejects overlong forms, surrogates and values past U+10FFFF. validUTF8 uses it to replace
 * each bad byte with U+FFFD, which appendUTF8 writes. nextCodePoint and previousCodePoint only
 * step over continuation bytes and do not validate.
 */
#include "platform/vstgui/utf8_text.h"

#include "platform/win32/text_conversion.h"

namespace VSTGUI {

namespace {

// Length of the valid sequence at pos, 0 when it is none.
std::size_t sequenceLength(const std::string& text, std::size_t pos) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    // Example: "é" is C3 A9. C3 gives extra 1 and value 3, then (3 << 6) | 0x29 = 0xE9, which is
    // at least 0x80, so the length is 2. The overlong C0 80 decodes to 0, below the minimum 0x80,
    // and is rejected.
    const unsigned char c = s[pos];
    if (c < 0x80) return 1;
    // Stray continuation bytes 0x80 to 0xBF and lead bytes from 0xF8 up start no sequence and fall
    // through to the final return 0.
    std::size_t extra;
    char32_t value, minimum;
    if ((c & 0xE0) == 0xC0)
        extra = 1, value = c & 0x1F, minimum = 0x80;
    else if ((c & 0xF0) == 0xE0)
        extra = 2, value = c & 0x0F, minimum = 0x800;
    else if ((c & 0xF8) == 0xF0)
        extra = 3, value = c & 0x07, minimum = 0x10000;
    else
        return 0;
    // All of the extra continuation bytes must lie inside the text, so pos + extra must be at most
    // n - 1.
    if (pos + extra >= n) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        if ((s[pos + k] & 0xC0) != 0x80) return 0;
        value = (value << 6) | (s[pos + k] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return extra + 1;
}

}  // namespace

std::string validUTF8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = sequenceLength(text, i);
        // Only the one byte is replaced. For example, E2 82 61 becomes two U+FFFD followed by 'a',
        // because 82 is then checked as a lead byte of its own.
        if (len == 0) {
            appendUTF8(out, 0xFFFD);
            ++i;
        } else {
            out.append(text, i, len);
            i += len;
        }
    }
    return out;
}

bool isValidUTF8(const std::string& text) {
    std::u16string units;
    return utf8_to_utf16(text, units);
}

std::size_t nextCodePoint(const std::string& text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    // Steps past the current byte, then past any continuation bytes (10xxxxxx); the result may
    // equal text.size().
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    return pos;
}

std::size_t previousCodePoint(const std::string& text, std::size_t pos) {
    if (pos > text.size()) pos = text.size();
    if (pos == 0) return 0;
    // Moves back one byte, then back over continuation bytes to a lead byte or to 0. A position
    // past the end is clamped to the size first.
    --pos;
    while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) --pos;
    return pos;
}

void appendUTF8(std::string& text, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return;
    std::u16string units;
    // A code point above U+FFFF becomes a surrogate pair. For U+1F600, c - 0x10000 is 0xF600; its
    // high ten bits 0x3D give D83D and its low ten bits 0x200 give DE00.
    if (c >= 0x10000) {
        units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
        units.push_back(static_cast<char16_t>(c));
    }
    std::string utf8;
    // Nothing is appended when the conversion fails.
    if (utf16_to_utf8(units, utf8)) text += utf8;
}

}  // namespace VSTGUI
