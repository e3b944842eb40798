#pragma once
// UTF-8 <-> UTF-16 conversions in the manner of MultiByteToWideChar with
// MB_ERR_INVALID_CHARS: invalid input fails instead of being replaced.
#include <string>

#include "platform/win32/win_types.h"

bool utf8_to_utf16(const std::string& text, std::u16string& out);
bool utf16_to_utf8(const std::u16string& text, std::string& out);
// Length of a zero-terminated UTF-16 string.
std::size_t utf16_length(const WCHAR* text);
