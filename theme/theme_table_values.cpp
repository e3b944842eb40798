/*
 * Decides whether stored angles and tables are usable: every value must be finite, and each
 * channel's max minus min must stay within max_table_spread.
 */
#include "theme/theme_table_values.h"

#include <cmath>

namespace zt1 {

bool is_usable_angle(float angle) { return std::isfinite(angle); }

bool is_usable_table(const lut_argb<32>& table)
{
    float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
    float hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (const argb_color& e : table.entries()) {
        const float v[3] = {e.r, e.g, e.b};
        for (int c = 0; c < 3; ++c) {
            if (!std::isfinite(v[c])) return false;
            if (v[c] < lo[c]) lo[c] = v[c];
            if (v[c] > hi[c]) hi[c] = v[c];
        }
    }
    for (int c = 0; c < 3; ++c)
        if (!(hi[c] - lo[c] <= max_table_spread)) return false;
    return true;
}

}  // namespace zt1
