#pragma once
// The PF suites the effect acquires by name and version (names and version
// numbers in ae_constants.h).
#include "platform/aesdk/ae_basic_types.h"
#include "platform/aesdk/pf_effect_world.h"
#include "platform/aesdk/pf_param_def.h"

struct _AEGP_ItemView;
using AEGP_ItemViewP = _AEGP_ItemView*;

struct PF_ANSISuite1 {
    A_long (*sprintf)(A_char* buffer, const A_char* format, ...);
    A_long (*strcpy)(A_char* dest, const A_char* src);
};

struct PF_HandleSuite2 {
    PF_Handle (*host_new_handle)(A_u_long size);
    void* (*host_lock_handle)(PF_Handle handle);
    void (*host_unlock_handle)(PF_Handle handle);
    void (*host_dispose_handle)(PF_Handle handle);
    A_u_long (*host_get_handle_size)(PF_Handle handle);
    PF_Err (*host_resize_handle)(A_u_long new_size, PF_Handle* handle);
};

struct PF_ColorSettingsSuite3 {
    // Converts `src` from the project's working colour space into the colour
    // space of `view`; `src` and `dst` may be the same world.
    PF_Err (*AEGP_ConvertFromWorkingToViewColorSpace)(AEGP_ItemViewP view, PF_EffectWorld* src, PF_EffectWorld* dst);
    PF_Err (*AEGP_DoesViewHaveColorSpaceXform)(AEGP_ItemViewP view, A_Boolean* has_xform);
};

struct PF_ParamUtilsSuite3 {
    PF_Err (*PF_UpdateParamUI)(PF_ProgPtr effect_ref, PF_ParamIndex index, const PF_ParamDef* def);
};

struct PF_EffectUISuite1 {
    PF_Err (*PF_SetOptionsButtonName)(PF_ProgPtr effect_ref, const A_char* name);
};
