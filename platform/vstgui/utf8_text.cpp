#include "platform/vstgui/utf8_text.h"

namespace VSTGUI {

namespace {

// Length of the valid sequence at pos, 0 when it is none.
std::size_t sequenceLength(const std::string& text, std::size_t pos) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const unsigned char c = s[pos];
    if (c < 0x80) return 1;
    std::size_t extra;
    char32_t value, minimum;
    if ((c & 0xE0) == 0xC0) extra = 1, value = c & 0x1F, minimum = 0x80;
    else if ((c & 0xF0) == 0xE0) extra = 2, value = c & 0x0F, minimum = 0x800;
    else if ((c & 0xF8) == 0xF0) extra = 3, value = c & 0x07, minimum = 0x10000;
    else return 0;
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
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = sequenceLength(text, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::size_t nextCodePoint(const std::string& text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    return pos;
}

std::size_t previousCodePoint(const std::string& text, std::size_t pos) {
    if (pos > text.size()) pos = text.size();
    if (pos == 0) return 0;
    --pos;
    while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) --pos;
    return pos;
}

void appendUTF8(std::string& text, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return;
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (c >> 18)));
        text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace VSTGUI
