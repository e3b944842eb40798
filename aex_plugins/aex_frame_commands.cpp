/*
 * Implements the per-frame commands. Each one finds the instance's component through the locked
 * sequence data and posts an event to its host. Frame set-up pushes the host's parameter values
 * into the component and posts render set-up; render runs the pixel loop and posts render on
 * success; frame set-down posts render set-down. Render holds the component mutex for its whole
 * run, frame set-up takes it only after the lookup, and frame set-down does not take it.
 */
#include <cstring>
#include <mutex>
#include <string>

#include "aex_plugins/aex_commands.h"
#include "aex_plugins/aex_globals.h"
#include "aex_plugins/aex_handle.h"
#include "aex_plugins/aex_host_interface.h"
#include "aex_plugins/aex_param_mapping.h"
#include "aex_plugins/aex_render.h"
#include "aex_plugins/aex_sequence_data.h"
#include "platform/aesdk/ae_constants.h"

namespace zt1 {

PF_Err aex_frame_setup(PF_InData* in_data, PF_ParamDef* params[])
{
    if (!in_data->sequence_data) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    ae_suite_cache suites(in_data->pica_basicP);
    aex_locked_handle locked(aex_handle_suite(suites), in_data->sequence_data);
    auto component = aex_find_component(locked.block(), locked.size());
    if (!component) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    auto host = std::dynamic_pointer_cast<aex_host_interface>(component->get_host());
    if (!host) return PF_Err_INTERNAL_STRUCT_DAMAGED;

    std::lock_guard lock(aex_component_mutex);
    // Host parameter 0 is the layer; Premiere's extra slider is not read.
    const std::int32_t n = component->get_parameter_count();
    // The loop also stops when the host has fewer parameters than the component.
    for (std::int32_t i = 0; i < n && params && i + 1 < in_data->num_params; ++i) {
        PF_ParamDef* def = params[i + 1];
        if (!def) continue;
        // The name array may not be terminated, so its length is bounded by the array's size; the
        // trimmed name is used as the parameter's id.
        const std::size_t len = ::strnlen(def->name, sizeof def->name);
        if (auto parameter = component->get_parameter_by_id(object_id(std::string(def->name, len))))
            aex_apply_host_value(*parameter, *def);
    }
    host->post_event(host_event(event_render_setup, invalid_id));
    return PF_Err_NONE;
}

PF_Err aex_render(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output)
{
    // Taken before anything else, so even the lookup runs under it.
    std::lock_guard lock(aex_component_mutex);
    if (!in_data->sequence_data) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    ae_suite_cache suites(in_data->pica_basicP);
    aex_locked_handle locked(aex_handle_suite(suites), in_data->sequence_data);
    auto component = aex_find_component(locked.block(), locked.size());
    if (!component) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    auto host = component->get_host();
    if (!host || !params || !params[0] || !output) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    // params[0] is the input layer.
    const PF_Err result = aex_iterate_pixels(in_data, component.get(), &params[0]->u.ld, output);
    // A failed pixel pass posts no render event and returns the error from aex_iterate_pixels.
    if (result == PF_Err_NONE) host->post_event(host_event(event_render, invalid_id));
    return result;
}

PF_Err aex_frame_setdown(PF_InData* in_data)
{
    if (!in_data->sequence_data) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    ae_suite_cache suites(in_data->pica_basicP);
    aex_locked_handle locked(aex_handle_suite(suites), in_data->sequence_data);
    auto component = aex_find_component(locked.block(), locked.size());
    if (!component) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    auto host = component->get_host();
    if (!host) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    host->post_event(host_event(event_render_setdown, invalid_id));
    return PF_Err_NONE;
}

}  // namespace zt1
