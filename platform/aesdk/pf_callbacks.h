/*
 * Defines the function tables and records the host fills in for an effect; the effect calls
 * through them instead of linking to the host. PF_InData::inter holds the interact table by value,
 * and PF_InData::utils points at the utility table, which embeds the two C-library helpers.
 */
#pragma once
// The callback tables a host puts into PF_InData: parameter access, pixel
// iteration, worlds, handles and the C-library helpers.
#include "platform/aesdk/ae_basic_types.h"
#include "platform/aesdk/pf_effect_world.h"
#include "platform/aesdk/pf_param_def.h"
#include "platform/aesdk/pf_pixel.h"

// Only declared here: pf_in_data.h includes this header, and iterate takes a PF_InData*, so the
// full type cannot be included.
struct PF_InData;

// Filled by the effect and handed to register_ui; events takes PF_CustomEFlag_* bits.
struct PF_CustomUIInfo {
    A_long reserved;
    A_long macContext;
    A_long winContext;
    A_long events;  // PF_CustomEFlag_*
    A_long comp_ui_width;
    A_long comp_ui_height;
    A_long comp_ui_alignment;
    A_long layer_ui_width;
    A_long layer_ui_height;
    A_long layer_ui_alignment;
    A_long preview_ui_width;
    A_long preview_ui_height;
    A_long preview_ui_alignment;
};

// The `extra` argument of PF_Cmd_USER_CHANGED_PARAM.
struct PF_UserChangedParamExtra {
    PF_ParamIndex param_index;
};

using PF_IteratePixel8Func = PF_Err (*)(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out);
using PF_IteratePixel16Func = PF_Err (*)(void* refcon, A_long x, A_long y, PF_Pixel16* in, PF_Pixel16* out);

struct PF_InteractCallbacks {
    // A parameter checked out here is handed back with checkin_param, using the same PF_ParamDef.
    PF_Err (*checkout_param)(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long what_time, A_long time_step,
                             A_u_long time_scale, PF_ParamDef* param);
    PF_Err (*checkin_param)(PF_ProgPtr effect_ref, PF_ParamDef* param);
    PF_Err (*add_param)(PF_ProgPtr effect_ref, PF_ParamIndex index, PF_ParamDefPtr def);
    PF_Err (*abort)(PF_ProgPtr effect_ref);
    PF_Err (*progress)(PF_ProgPtr effect_ref, A_long current, A_long total);
    PF_Err (*register_ui)(PF_ProgPtr effect_ref, PF_CustomUIInfo* info);
};

struct PF_ANSICallbacks {
    A_long (*sprintf)(A_char* buffer, const A_char* format, ...);
    A_long (*strcpy)(A_char* dest, const A_char* src);
};

struct PF_UtilCallbacks {
    PF_Err (*new_world)(PF_ProgPtr effect_ref, A_long width, A_long height, PF_WorldFlags flags, PF_EffectWorld* world);
    PF_Err (*dispose_world)(PF_ProgPtr effect_ref, PF_EffectWorld* world);
    // Calls pix_fn with refcon for each pixel of area, reading src and writing dst; iterate16 does
    // the same for 16-bit worlds.
    PF_Err (*iterate)(PF_InData* in_data, A_long progress_base, A_long progress_final, PF_EffectWorld* src,
                      const PF_Rect* area, void* refcon, PF_IteratePixel8Func pix_fn, PF_EffectWorld* dst);
    PF_Err (*iterate16)(PF_InData* in_data, A_long progress_base, A_long progress_final, PF_EffectWorld* src,
                        const PF_Rect* area, void* refcon, PF_IteratePixel16Func pix_fn, PF_EffectWorld* dst);
    // A PF_Handle points at the block pointer; lock it to get a stable address and unlock it
    // afterwards.
    PF_Handle (*host_new_handle)(A_u_long size);
    void* (*host_lock_handle)(PF_Handle handle);
    void (*host_unlock_handle)(PF_Handle handle);
    void (*host_dispose_handle)(PF_Handle handle);
    A_u_long (*host_get_handle_size)(PF_Handle handle);
    PF_Err (*host_resize_handle)(A_u_long new_size, PF_Handle* handle);
    PF_Err (*get_platform_data)(PF_ProgPtr effect_ref, A_long which, void* data);
    PF_ANSICallbacks ansi;
};
