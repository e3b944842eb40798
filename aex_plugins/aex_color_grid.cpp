/*
 * Builds the 18-level colour grid and maps colours back onto it: the fill writes the working-space
 * grid for the host to convert, and the nearest search scans the converted copy and returns the
 * working-space levels of the closest entry.
 */
#include "aex_plugins/aex_color_grid.h"

#include <cstring>
#include <limits>

namespace zt1 {

// Level 17 gives 255/255 = 1.0, and level 1 gives 15/255, about 0.0588.
float aex_grid_level(int k) { return static_cast<float>(k * 15) / 255.0f; }

void aex_fill_color_grid(PF_PixelFloat* pixels)
{
    std::memset(pixels, 0, sizeof(PF_PixelFloat) * aex_grid_size);
    int i = 0;
    // Entry i = r*324 + g*18 + b, the order that aex_nearest_working_color decodes.
    for (int r = 0; r < aex_grid_levels; ++r)
        for (int g = 0; g < aex_grid_levels; ++g)
            for (int b = 0; b < aex_grid_levels; ++b)
                pixels[i++] = {1.0f, aex_grid_level(r), aex_grid_level(g), aex_grid_level(b)};
}

void aex_nearest_working_color(const PF_PixelFloat* converted, argb_color& colour)
{
    // Squared distance over red, green and blue only; the strict comparison keeps the first of
    // equal entries.
    float best = std::numeric_limits<float>::max();
    int best_index = 0;
    for (int i = 0; i < aex_grid_size; ++i) {
        const PF_PixelFloat& e = converted[i];
        const float dg = colour.g - e.green;
        const float dr = colour.r - e.red;
        const float db = colour.b - e.blue;
        const float d = dg * dg + dr * dr + db * db;
        if (d < best) {
            best = d;
            best_index = i;
        }
    }
    // Undoes the fill order: index 343 gives r = 343/324 = 1, g = (343/18)%18 = 1 and b = 343%18 =
    // 1.
    const int r = best_index / (aex_grid_levels * aex_grid_levels);
    const int g = (best_index / aex_grid_levels) % aex_grid_levels;
    const int b = best_index % aex_grid_levels;
    colour.r = aex_grid_level(r);
    colour.g = aex_grid_level(g);
    colour.b = aex_grid_level(b);
}

}  // namespace zt1
