#pragma once
// The built-in theme's background: a colour wheel whose angle theta sits
// theta degrees clockwise from the top, with the hue theta at full strength
// on the rim fading to a neutral centre (strength 0).

#include <vector>

namespace zt1::builtin_theme {

// PNG bytes of a size x size picture.
std::vector<char> colour_wheel_png(int size);

}  // namespace zt1::builtin_theme
