#pragma once
// An image the host hands to an effect: the input layer, the output, worlds
// made on request. Rows are top-down, `rowbytes` apart.
#include "platform/aesdk/ae_basic_types.h"

struct PF_EffectWorld {
    A_long reserved0;
    A_long reserved1;
    PF_WorldFlags world_flags;  // PF_WorldFlag_DEEP: 16-bit pixels
    void* data;
    A_long rowbytes;
    A_long width;
    A_long height;
    PF_UnionableRect extent_hint;
    void* platform_ref;
    A_long pix_aspect_ratio_num;
    A_long pix_aspect_ratio_den;
    A_long origin_x;
    A_long origin_y;
};
using PF_LayerDef = PF_EffectWorld;
