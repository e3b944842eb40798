#pragma once
#include <cstddef>
#include <string>

namespace VSTGUI {

// UTF-8 text as the kit stores and draws it: positions are byte offsets
// that always lie on the first byte of a code point.

// The text with every byte that starts no valid sequence replaced by U+FFFD
// (cairo refuses invalid text and stops drawing altogether).
std::string validUTF8(const std::string& text);
bool isValidUTF8(const std::string& text);
// The offset of the next / previous code point; clamped to the text.
std::size_t nextCodePoint(const std::string& text, std::size_t pos);
std::size_t previousCodePoint(const std::string& text, std::size_t pos);
// Appends one code point; surrogates and values past U+10FFFF append nothing.
void appendUTF8(std::string& text, char32_t codePoint);

}  // namespace VSTGUI
