#pragma once
// Pixels of effect worlds, channels in the order alpha, red, green, blue.
#include "platform/aesdk/ae_basic_types.h"

struct PF_Pixel {
    A_u_char alpha;
    A_u_char red;
    A_u_char green;
    A_u_char blue;
};
using PF_Pixel8 = PF_Pixel;

// 16-bit channels hold 0..32768 (white is 32768).
struct PF_Pixel16 {
    A_u_short alpha;
    A_u_short red;
    A_u_short green;
    A_u_short blue;
};

struct PF_PixelFloat {
    PF_FpShort alpha;
    PF_FpShort red;
    PF_FpShort green;
    PF_FpShort blue;
};
using PF_Pixel32 = PF_PixelFloat;

inline constexpr A_u_short PF_MAX_CHAN8 = 255;
inline constexpr A_u_short PF_MAX_CHAN16 = 32768;
