/*
 * Declares one handler per host command; the entry point's dispatch routes each PF_Cmd to one of
 * them, and the dialog and parameter-change paths also call the write-back and flatten handlers
 * directly.
 */
#pragma once
// The handlers EntryPointFunc dispatches to, one per host command.
#include "platform/aesdk/pf_in_data.h"
#include "platform/aesdk/pf_out_data.h"

namespace zt1 {

PF_Err aex_about(PF_InData* in_data, PF_OutData* out_data);
PF_Err aex_global_setup(PF_InData* in_data, PF_OutData* out_data);
PF_Err aex_global_setdown(PF_InData* in_data);

PF_Err aex_params_setup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);
// Reads one host parameter into the component; the entry point passes only indices 1 to
// num_params-1.
PF_Err aex_read_param(PF_InData* in_data, PF_ParamDef* def);
// Called after every user parameter change that comes with extra data, and at the end of the
// options dialog.
PF_Err aex_write_changed_params(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]);
PF_Err aex_update_params_ui(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]);

PF_Err aex_sequence_setup(PF_InData* in_data, PF_OutData* out_data);
PF_Err aex_sequence_resetup(PF_InData* in_data, PF_OutData* out_data);
PF_Err aex_sequence_flatten(PF_InData* in_data, PF_OutData* out_data);
PF_Err aex_sequence_setdown(PF_InData* in_data, PF_OutData* out_data);

PF_Err aex_do_dialog(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]);

PF_Err aex_frame_setup(PF_InData* in_data, PF_ParamDef* params[]);
PF_Err aex_render(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output);
PF_Err aex_frame_setdown(PF_InData* in_data);

}  // namespace zt1
