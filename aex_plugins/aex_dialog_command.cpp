#include "aex_plugins/aex_call_context.h"
#include "aex_plugins/aex_commands.h"
#include "aex_plugins/aex_handle.h"
#include "aex_plugins/aex_host_interface.h"
#include "aex_plugins/aex_sequence_data.h"
#include "platform/aesdk/ae_constants.h"

namespace zt1 {

// The options dialog. This build opens no editor window yet, so the command
// runs as a dialog whose view does not open: the call context is made and
// released, the parameters changed meanwhile go back to the host and the
// state is stored in the sequence data.
PF_Err aex_do_dialog(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[])
{
    if (!in_data->sequence_data) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    ae_suite_cache suites(in_data->pica_basicP);
    aex_locked_handle locked(aex_handle_suite(suites), in_data->sequence_data);
    auto component = aex_find_component(locked.block(), locked.size());
    if (!component) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    auto host = std::dynamic_pointer_cast<aex_host_interface>(component->get_host());
    {
        aex_call_context context(in_data, host.get());
        aex_write_changed_params(in_data, out_data, params);
        aex_sequence_flatten(in_data, out_data);
    }
    return PF_Err_NONE;
}

}  // namespace zt1
