#pragma once
#include <string>
#include <vector>

#include "platform/vstgui/cfont_desc.h"

namespace VSTGUI {

// Breaks UTF-8 text into lines no wider than `width` points in the font:
// at its line ends, then between words; a word longer than a line is cut
// between characters. Empty lines stay.
std::vector<std::string> wrapText(const CFontDesc& font, const std::string& text, CCoord width);

}  // namespace VSTGUI
