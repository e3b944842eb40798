/*
 * Declares one parameter as the host sees it: common header fields, then a union whose live member
 * follows param_type.
 */
#pragma once
// One host parameter: its kind, name, flags and the value record of that kind.
#include "platform/aesdk/ae_basic_types.h"
#include "platform/aesdk/pf_effect_world.h"
#include "platform/aesdk/pf_pixel.h"

// These lengths exclude the NUL, so each array is one longer: a 31-character name fills 32 bytes.
inline constexpr int PF_MAX_EFFECT_PARAM_NAME_LEN = 31;
inline constexpr int PF_MAX_PARAM_VALUE_LEN = 31;
inline constexpr int PF_MAX_PARAM_DESCRIPTION_LEN = 31;

struct PF_SliderDef {
    PF_ParamValue value;
    A_char value_str[PF_MAX_PARAM_VALUE_LEN + 1];
    A_char value_desc[PF_MAX_PARAM_DESCRIPTION_LEN + 1];
    PF_ParamValue valid_min;
    PF_ParamValue valid_max;
    PF_ParamValue slider_min;
    PF_ParamValue slider_max;
    // The reset value, kept beside the valid and slider ranges.
    PF_ParamValue dephault;
};

struct PF_FloatSliderDef {
    PF_FpLong value;
    PF_FpLong phase;
    A_char value_desc[PF_MAX_PARAM_DESCRIPTION_LEN + 1];
    // The limits are float, while value is double.
    PF_FpShort valid_min;
    PF_FpShort valid_max;
    PF_FpShort slider_min;
    PF_FpShort slider_max;
    PF_FpShort dephault;
    A_short precision;
    A_short display_flags;
    A_long fs_flags;
    PF_FpShort curve_tolerance;
    PF_Boolean useExponent;
    PF_FpShort exponent;
};

struct PF_CheckBoxDef {
    PF_ParamValue value;
    PF_Boolean dephault;
    union {
        const A_char* nameptr;  // the label beside the box
    } u;
};

struct PF_ColorDef {
    PF_Pixel value;
    PF_Pixel dephault;
};

struct PF_PopupDef {
    PF_ParamValue value;  // choices count from 1
    A_short num_choices;
    A_short dephault;
    union {
        const A_char* namesptr;  // the choices joined with "|"
    } u;
};

union PF_ParamDefUnion {
    PF_LayerDef ld;
    PF_SliderDef sd;
    PF_FloatSliderDef fs_d;
    PF_CheckBoxDef bd;
    PF_ColorDef cd;
    PF_PopupDef pd;
};

struct PF_ParamDef {
    // The same word means id when declaring and change flags when handing the parameter back, so
    // set it for the role at hand.
    union {
        A_long id;                    // at declaration
        PF_ChangeFlags change_flags;  // when handed back to the host
    } uu;
    PF_ParamUIFlags ui_flags;
    A_short ui_width;
    A_short ui_height;
    PF_ParamType param_type;
    A_char name[PF_MAX_EFFECT_PARAM_NAME_LEN + 1];
    PF_ParamFlags flags;
    A_long unused;
    // Read only the member that matches param_type, for example pd for PF_Param_POPUP; the other
    // members overlay the same bytes.
    PF_ParamDefUnion u;
};
using PF_ParamDefPtr = PF_ParamDef*;
using PF_ParamList = PF_ParamDef**;
