#pragma once
// What the component's colour table was last built from. A render set-up
// that finds the same inputs keeps the table: hosts that set up every tile
// or frame then pay for one rebuild only.
#include <bit>
#include <cstdint>
#include <memory>

#include "theme/lumivex_theme_v1.h"

namespace zt1 {

struct table_inputs {
    bool bypass = false;
    float angle = 0.0f, strength = 0.0f, hue = 0.0f, chroma = 0.0f, luminance = 0.0f;
    // Themes are never changed once shared; a weak reference keeps the
    // control block, so no later theme can take the address of this one.
    std::weak_ptr<const lumivex_theme_v1> theme;

    bool builds_the_same_as(const table_inputs& other) const
    {
        // With bypass the table is the identity, whatever else was set.
        if (bypass || other.bypass) return bypass == other.bypass;
        const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
        return bits(angle) == bits(other.angle) && bits(strength) == bits(other.strength) &&
               bits(hue) == bits(other.hue) && bits(chroma) == bits(other.chroma) &&
               bits(luminance) == bits(other.luminance) && !theme.owner_before(other.theme) &&
               !other.theme.owner_before(theme);
    }
};

}  // namespace zt1
