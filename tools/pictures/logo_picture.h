#pragma once
// "logo_small.png": the product's mark, a colour wheel, and its name, 20 pt
// high at scale 2, for the top of the toolbar.

#include <cstddef>
#include <vector>

namespace zt1::pictures {

inline constexpr double logo_height = 20;

std::vector<unsigned char> logo_png();

}  // namespace zt1::pictures
