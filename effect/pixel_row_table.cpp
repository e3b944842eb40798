/*
 * Copies a 32-edge table into the padded layout, one blue run of 32 at a time.
 */
#include "effect/pixel_row_table.h"

#include <algorithm>

namespace zt1 {

void pixel_row_table::assign(const lut_argb<32>& table)
{
    const argb_color* from = table.entries().data();
    argb_color* to = entries_.data();
    for (std::size_t run = 0; run < edge * edge; ++run, from += edge, to += green_step) {
        std::copy(from, from + edge, to);
        // The 33rd entry repeats blue 31, so the top index interpolates against itself.
        to[edge] = from[edge - 1];
    }
}

}  // namespace zt1
