#pragma once
// The one function an effect module exports; the host sends every command
// through it.
#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/pf_in_data.h"
#include "platform/aesdk/pf_out_data.h"

using PF_EntryPointFunc = PF_Err (*)(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                     PF_LayerDef* output, void* extra);

inline constexpr const char* PF_ENTRY_POINT_NAME = "EntryPointFunc";
