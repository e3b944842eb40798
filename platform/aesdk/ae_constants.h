/*
 * Gathers the fixed numbers the effect and its hosts exchange, so records, suite calls and the
 * entry point read them from one header. Flag constants are single bits to be ORed into their own
 * field. Commands, parameter kinds and world types are plain values compared whole. Each suite
 * name goes with a version number, and the same pair is needed again to release the suite.
 */
#pragma once
// Every number of the After Effects interface in one place: command
// selectors, status codes, flags, parameter kinds, world types, suite names
// and versions.
#include <cstdint>

#include "platform/aesdk/ae_basic_types.h"

// Four-character codes as the host compares them: the first character in the
// high byte ("FXTC" -> 0x46585443).
constexpr A_u_long ae_fourcc(const char (&code)[5]) {
    // Each character goes through uint8_t first, so a char above 0x7F on a signed-char platform
    // cannot sign-extend over the higher bytes.
    return (A_u_long(std::uint8_t(code[0])) << 24) | (A_u_long(std::uint8_t(code[1])) << 16) |
           (A_u_long(std::uint8_t(code[2])) << 8) | A_u_long(std::uint8_t(code[3]));
}

// The version word of `PF_OutData::my_version`.
constexpr A_u_long PF_VERSION(A_u_long major, A_u_long minor, A_u_long bugfix, A_u_long stage, A_u_long build) {
    // Fields are masked to their width before shifting, so a minor of 16 becomes 0. Major is
    // split: its low three bits go to bit 19 and the next four to bit 26. PF_VERSION(1, 2, 0, 0,
    // 1) gives 0x80000 | 0x10000 | 1 = 0x90001.
    return (((major >> 3) & 0xFu) << 26) | ((major & 7u) << 19) | ((minor & 0xFu) << 15) | ((bugfix & 0xFu) << 11) |
           ((stage & 3u) << 9) | (build & 0x1FFu);
}

// Application ids of `PF_InData::appl_id`.
inline constexpr A_u_long PF_APPL_ID_AFTER_EFFECTS = ae_fourcc("FXTC");
// Same packing: 'P','r','M','r' give 0x50724D72.
inline constexpr A_u_long PF_APPL_ID_PREMIERE = ae_fourcc("PrMr");

// The interface version a host announces in `PF_InData::version`.
inline constexpr A_short PF_SPEC_VERSION_MAJOR = 13;
inline constexpr A_short PF_SPEC_VERSION_MINOR = 25;

// Each value is written out because the host sends the bare number, so reordering or removing an
// entry would send commands to the wrong case.
enum PF_Cmd : A_long {
    PF_Cmd_ABOUT = 0,
    PF_Cmd_GLOBAL_SETUP = 1,
    PF_Cmd_UNUSED_0 = 2,
    PF_Cmd_GLOBAL_SETDOWN = 3,
    PF_Cmd_PARAMS_SETUP = 4,
    PF_Cmd_SEQUENCE_SETUP = 5,
    PF_Cmd_SEQUENCE_RESETUP = 6,
    PF_Cmd_SEQUENCE_FLATTEN = 7,
    PF_Cmd_SEQUENCE_SETDOWN = 8,
    PF_Cmd_DO_DIALOG = 9,
    PF_Cmd_FRAME_SETUP = 10,
    PF_Cmd_RENDER = 11,
    PF_Cmd_FRAME_SETDOWN = 12,
    PF_Cmd_USER_CHANGED_PARAM = 13,
    PF_Cmd_UPDATE_PARAMS_UI = 14,
    PF_Cmd_EVENT = 15,
    PF_Cmd_GET_EXTERNAL_DEPENDENCIES = 16,
    PF_Cmd_COMPLETELY_GENERAL = 17,
    PF_Cmd_QUERY_DYNAMIC_FLAGS = 18,
};

// Status codes.
inline constexpr PF_Err PF_Err_NONE = 0;
inline constexpr PF_Err PF_Err_OUT_OF_MEMORY = 4;
inline constexpr PF_Err PF_Err_INTERNAL_STRUCT_DAMAGED = 512;
inline constexpr PF_Err PF_Err_INVALID_INDEX = 513;
inline constexpr PF_Err PF_Err_UNRECOGNIZED_PARAM_TYPE = 514;
inline constexpr PF_Err PF_Err_INVALID_CALLBACK = 515;
inline constexpr PF_Err PF_Err_BAD_CALLBACK_PARAM = 516;
inline constexpr PF_Err PF_Interrupt_CANCEL = 517;

// PF_OutData::out_flags.
inline constexpr PF_OutFlags PF_OutFlag_SEQUENCE_DATA_NEEDS_FLATTENING = 0x10;
inline constexpr PF_OutFlags PF_OutFlag_I_DO_DIALOG = 0x20;
inline constexpr PF_OutFlags PF_OutFlag_DISPLAY_ERROR_MESSAGE = 0x100;
inline constexpr PF_OutFlags PF_OutFlag_PIX_INDEPENDENT = 0x400;
inline constexpr PF_OutFlags PF_OutFlag_CUSTOM_UI = 0x8000;
inline constexpr PF_OutFlags PF_OutFlag_REFRESH_UI = 0x20000;
inline constexpr PF_OutFlags PF_OutFlag_DEEP_COLOR_AWARE = 0x2000000;
inline constexpr PF_OutFlags PF_OutFlag_SEND_UPDATE_PARAMS_UI = 0x4000000;

// PF_OutData::out_flags2.
inline constexpr PF_OutFlags2 PF_OutFlag2_DOESNT_NEED_EMPTY_PIXELS = 0x40;
inline constexpr PF_OutFlags2 PF_OutFlag2_PPRO_DO_NOT_CLONE_SEQUENCE_DATA_FOR_RENDER = 0x8000;
inline constexpr PF_OutFlags2 PF_OutFlag2_SUPPORTS_THREADED_RENDERING = 0x8000000;
inline constexpr PF_OutFlags2 PF_OutFlag2_MUTABLE_RENDER_SEQUENCE_DATA_SLOWER = 0x10000000;

// PF_ParamDef::param_type.
inline constexpr PF_ParamType PF_Param_LAYER = 0;
inline constexpr PF_ParamType PF_Param_SLIDER = 1;
inline constexpr PF_ParamType PF_Param_FIX_SLIDER = 2;
inline constexpr PF_ParamType PF_Param_ANGLE = 3;
inline constexpr PF_ParamType PF_Param_CHECKBOX = 4;
inline constexpr PF_ParamType PF_Param_COLOR = 5;
inline constexpr PF_ParamType PF_Param_POINT = 6;
inline constexpr PF_ParamType PF_Param_POPUP = 7;
inline constexpr PF_ParamType PF_Param_CUSTOM = 8;
inline constexpr PF_ParamType PF_Param_NO_DATA = 9;
inline constexpr PF_ParamType PF_Param_FLOAT_SLIDER = 10;

// PF_ParamDef::flags, ::ui_flags and ::uu.change_flags.
inline constexpr PF_ParamFlags PF_ParamFlag_SUPERVISE = 0x40;
inline constexpr PF_ParamUIFlags PF_PUI_NO_ECW_UI = 8;
inline constexpr PF_ParamUIFlags PF_PUI_INVISIBLE = 0x200;
inline constexpr PF_ChangeFlags PF_ChangeFlag_CHANGED_VALUE = 1;

// Precision of float sliders shown in the effect controls.
inline constexpr A_short PF_Precision_INTEGER = 0;
inline constexpr A_short PF_Precision_TENTHS = 1;
inline constexpr A_short PF_Precision_HUNDREDTHS = 2;

// PF_EffectWorld::world_flags.
inline constexpr PF_WorldFlags PF_WorldFlag_DEEP = 1;
inline constexpr PF_WorldFlags PF_WorldFlag_WRITEABLE = 2;

// Custom UI events of PF_CustomUIInfo::events.
inline constexpr A_long PF_CustomEFlag_COMP = 1;
inline constexpr A_long PF_CustomEFlag_LAYER = 2;
inline constexpr A_long PF_CustomEFlag_EFFECT = 4;

// PF_UtilCallbacks::get_platform_data selectors.
inline constexpr A_long PF_PlatData_MAIN_WND = 0;
inline constexpr A_long PF_PlatData_RES_DLLINSTANCE = 4;

// AEGP world types.
inline constexpr A_long AEGP_WorldType_NONE = 0;
inline constexpr A_long AEGP_WorldType_8 = 1;
inline constexpr A_long AEGP_WorldType_16 = 2;
inline constexpr A_long AEGP_WorldType_32 = 3;

// AEGP dynamic stream flags.
inline constexpr A_long AEGP_DynStreamFlag_ACTIVE_EYEBALL = 0x01;
inline constexpr A_long AEGP_DynStreamFlag_HIDDEN = 0x02;
inline constexpr A_long AEGP_DynStreamFlag_DISABLED = 0x04;

// Suites by name and the versions the plug-ins ask for.
inline constexpr const char* kPFANSISuite = "PF ANSI Suite";
inline constexpr A_long kPFANSISuiteVersion1 = 1;
inline constexpr const char* kPFHandleSuite = "PF Handle Suite";
inline constexpr A_long kPFHandleSuiteVersion2 = 2;
inline constexpr const char* kPFColorSettingsSuite = "PF Color Settings Suite";
inline constexpr A_long kPFColorSettingsSuiteVersion3 = 3;
inline constexpr const char* kPFParamUtilsSuite = "PF Param Utils Suite";
inline constexpr A_long kPFParamUtilsSuiteVersion3 = 3;
inline constexpr const char* kPFEffectUISuite = "PF Effect UI Suite";
inline constexpr A_long kPFEffectUISuiteVersion1 = 1;
inline constexpr const char* kAEGPWorldSuite = "AEGP World Suite";
inline constexpr A_long kAEGPWorldSuiteVersion3 = 3;
inline constexpr const char* kAEGPPFInterfaceSuite = "AEGP PF Interface Suite";
inline constexpr A_long kAEGPPFInterfaceSuiteVersion1 = 1;
inline constexpr const char* kAEGPItemSuite = "AEGP Item Suite";
inline constexpr A_long kAEGPItemSuiteVersion13 = 13;
inline constexpr const char* kAEGPLayerRenderOptionsSuite = "AEGP Layer Render Options Suite";
inline constexpr A_long kAEGPLayerRenderOptionsSuiteVersion2 = 2;
inline constexpr const char* kAEGPRenderSuite = "AEGP Render Suite";
// Versions 5 and 8 are both read through AEGP_RenderSuite.
inline constexpr A_long kAEGPRenderSuiteVersion5 = 5;
inline constexpr A_long kAEGPRenderSuiteVersion8 = 8;
inline constexpr const char* kAEGPStreamSuite = "AEGP Stream Suite";
inline constexpr A_long kAEGPStreamSuiteVersion7 = 7;
inline constexpr A_long kAEGPStreamSuiteVersion9 = 9;
inline constexpr const char* kAEGPDynamicStreamSuite = "AEGP Dynamic Stream Suite";
inline constexpr A_long kAEGPDynamicStreamSuiteVersion5 = 5;
inline constexpr const char* kAEGPEffectSuite = "AEGP Effect Suite";
inline constexpr A_long kAEGPEffectSuiteVersion1 = 1;
inline constexpr A_long kAEGPEffectSuiteVersion2 = 2;

// SPBasicSuite results.
inline constexpr A_long kSPNoError = 0;
// 'S','!','F','d' pack to 0x53214664.
inline constexpr A_long kSPSuiteNotFoundError = ae_fourcc("S!Fd");
