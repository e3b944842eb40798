#pragma once
// Narrow texts are UTF-8; wide texts hold one code point per wchar_t (UTF-32
// on Linux), so lengths in UTF-16 units are counted with utf16_length.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zt1 {

std::string to_lower(const std::string& text);
std::wstring to_lower(const std::wstring& text);

// White space: space, tab, line feed, vertical tab, form feed, carriage
// return; nothing above 255 counts.
void trim_left(std::wstring& text);
void trim_right(std::wstring& text);
void trim(std::wstring& text);

// Cuts at each delimiter, at most max_splits times when it is not 0; a
// delimiter that ends the text gives no empty last piece.
std::vector<std::wstring> split(const std::wstring& text, wchar_t delimiter, unsigned max_splits);

// Code points of the UTF-8 text; each maximal ill-formed subsequence becomes
// one U+FFFD, and zero characters at the end are dropped.
std::wstring utf8_to_wide(const std::string& text);

// UTF-16 code units the text takes: code points above U+FFFF count two.
// The UTF-8 form counts every character of the decoded text, zeros included.
std::size_t utf16_length(std::string_view utf8);
std::size_t utf16_length(std::wstring_view text);

}  // namespace zt1
