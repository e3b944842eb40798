#pragma once
#include <cstdint>

namespace VSTGUI {

// Style bits of the kit's controls. Sliders read the direction bits; text
// displays read the drawing bits.
enum CControlStyle : std::int32_t {
    kHorizontal = 1 << 0,
    kVertical = 1 << 1,
    // Shadow under the text, in the shadow colour.
    kShadowText = 1 << 2,
    // Where a slider's minimum lies.
    kLeft = 1 << 3,
    kRight = 1 << 4,
    kTop = 1 << 5,
    kBottom = 1 << 6,
    // Neither back colour nor frame, only the background bitmap and text.
    kNoDrawStyle = 1 << 12,
    kNoTextStyle = 1 << 11,
    kNoFrame = 1 << 14,
    // Back and frame with the round-rect radius.
    kRoundRectStyle = 1 << 15,
};

}  // namespace VSTGUI
