#pragma once
// The seven looks of the built-in theme: each tints towards the hue of its
// wheel angle in one tonal range and keeps every colour's lightness.

#include <array>
#include <memory>

#include "theme/lut_argb.h"

namespace zt1::builtin_theme {

enum class tonal_range { shadows, midtones, highlights };

struct look {
    const char* name;
    float angle;       // degrees clockwise from the top of the wheel; also the tint hue
    float saturation;  // of the tint colour
    float amount;      // how far colours move towards the tint
    tonal_range range;
};

inline constexpr std::array<look, 7> looks = {{
    {"Ember", 0.0f, 0.55f, 0.35f, tonal_range::midtones},
    {"Golden Hour", 55.0f, 0.60f, 0.40f, tonal_range::highlights},
    {"Meadow", 110.0f, 0.45f, 0.30f, tonal_range::midtones},
    {"Jade", 165.0f, 0.50f, 0.35f, tonal_range::shadows},
    {"Lagoon", 200.0f, 0.55f, 0.40f, tonal_range::shadows},
    {"Dusk", 260.0f, 0.50f, 0.35f, tonal_range::midtones},
    {"Orchid", 312.0f, 0.45f, 0.30f, tonal_range::highlights},
}};

std::shared_ptr<lut_argb<32>> make_look_table(const look& l);

}  // namespace zt1::builtin_theme
