#pragma once
// The wheel's picture while a theme has none: a dark disc the size of the
// wheel (339 pt at scale 2, transparent outside the disc) with a short
// notice in its middle.

#include <cstddef>
#include <vector>

namespace zt1::pictures {

inline constexpr double placeholder_size = 339;

std::vector<unsigned char> placeholder_png(const char* notice);

}  // namespace zt1::pictures
