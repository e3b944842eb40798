// HSL conversions and the tolerant float comparison of the theme model.

#include <algorithm>
#include <cmath>

#include "theme/hcl_conversion.h"
#include "theme/lumivex_theme_v1.h"

namespace zt1 {

bool lumivex_theme_v1::floatEqual(float a, float b)
{
    const float d = std::fabs(a - b);
    if (d <= 1e-5f) return true;
    return d <= std::max(std::fabs(a), std::fabs(b)) * 1e-5f;
}

void lumivex_theme_v1::rgb2hcl(float r, float g, float b, float& h, float& c, float& l)
{
    rgb_to_hcl(r, g, b, h, c, l);
}

void lumivex_theme_v1::hcl2rgb(float h, float c, float l, float& r, float& g, float& b)
{
    hcl_to_rgb(h, c, l, r, g, b);
}

}  // namespace zt1
