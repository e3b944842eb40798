/*
 * Exports the effect's entry point, which routes each host command to its handler and turns any
 * exception into a PF_Err so nothing unwinds into the host.
 */
#include <exception>
#include <new>

#include "aex_plugins/aex_commands.h"
#include "framework/export.h"
#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/pf_entry_point.h"

namespace zt1 {

namespace {

PF_Err dispatch(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                void* extra)
{
    switch (cmd) {
    case PF_Cmd_ABOUT: return aex_about(in_data, out_data);
    case PF_Cmd_GLOBAL_SETUP: return aex_global_setup(in_data, out_data);
    case PF_Cmd_GLOBAL_SETDOWN: return aex_global_setdown(in_data);
    case PF_Cmd_PARAMS_SETUP: return aex_params_setup(in_data, out_data, params, output);
    case PF_Cmd_SEQUENCE_SETUP: return aex_sequence_setup(in_data, out_data);
    case PF_Cmd_SEQUENCE_RESETUP: return aex_sequence_resetup(in_data, out_data);
    case PF_Cmd_SEQUENCE_FLATTEN: return aex_sequence_flatten(in_data, out_data);
    case PF_Cmd_SEQUENCE_SETDOWN: return aex_sequence_setdown(in_data, out_data);
    case PF_Cmd_DO_DIALOG: return aex_do_dialog(in_data, out_data, params);
    case PF_Cmd_FRAME_SETUP: return aex_frame_setup(in_data, params);
    case PF_Cmd_RENDER: return aex_render(in_data, params, output);
    case PF_Cmd_FRAME_SETDOWN: return aex_frame_setdown(in_data);
    // The changed index must lie from 1 to num_params-1, since index 0 is the layer; queued
    // changes are written back whether or not that parameter was read, but only when the host
    // passed the extra data.
    case PF_Cmd_USER_CHANGED_PARAM:
        if (extra) {
            const auto* changed = static_cast<const PF_UserChangedParamExtra*>(extra);
            if (params && changed->param_index > 0 && changed->param_index < in_data->num_params)
                aex_read_param(in_data, params[changed->param_index]);
            aex_write_changed_params(in_data, out_data, params);
        }
        return PF_Err_NONE;
    case PF_Cmd_UPDATE_PARAMS_UI: return aex_update_params_ui(in_data, out_data, params);
    // Commands without a handler succeed and do nothing.
    default: return PF_Err_NONE;
    }
}

}  // namespace

}  // namespace zt1

extern "C" LUMIVEX_EXPORT PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                PF_ParamDef* params[], PF_LayerDef* output, void* extra)
{
    // Nothing may unwind into the host.
    try {
        // Every handler needs both blocks, so their absence is reported before dispatch.
        if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
        return zt1::dispatch(cmd, in_data, out_data, params, output, extra);
    } catch (PF_Err err) {
        return err;
    } catch (const std::bad_alloc&) {
        return PF_Err_OUT_OF_MEMORY;
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}
