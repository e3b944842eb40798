#include <cstring>

#include "aex_plugins/aex_call_context.h"
#include "aex_plugins/aex_commands.h"
#include "aex_plugins/aex_editor_dialog.h"
#include "aex_plugins/aex_globals.h"
#include "aex_plugins/aex_handle.h"
#include "aex_plugins/aex_host_interface.h"
#include "aex_plugins/aex_sequence_data.h"
#include "framework/modal_editor_window.h"
#include "framework/row_mapper.h"
#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/pf_callbacks.h"
#include "platform/win32/debug_output.h"

namespace zt1 {

namespace {

constexpr std::size_t preview_longest_side = 1600;

bool same_size(const image& a, const image& b)
{
    return a.has_pixels() && b.has_pixels() && a.width == b.width && a.height == b.height;
}

std::shared_ptr<image> preview_of(const PF_EffectWorld& world, image_format format)
{
    auto made = std::make_shared<image>();
    image described;
    aex_describe_world(described, world, format);
    if (described.has_pixels()) made->downscale_from(described, preview_longest_side);
    return made;
}

}  // namespace

void aex_describe_world(image& out, const PF_EffectWorld& world, image_format format)
{
    out.data = static_cast<std::uint8_t*>(world.data);
    out.width = world.width > 0 ? static_cast<std::size_t>(world.width) : 0;
    out.height = world.height > 0 ? static_cast<std::size_t>(world.height) : 0;
    out.stride = world.rowbytes > 0 ? static_cast<std::size_t>(world.rowbytes) : 0;
    out.format = world.data ? format : image_format_none;
    out.bottom_up = 0;
    out.owns_data = false;
}

void aex_render_preview(PF_InData*, const std::shared_ptr<icomponent_v1>& component,
                        const std::shared_ptr<image>& source, const std::shared_ptr<image>& output)
{
    if (!source || !output || !component) return;
    auto host = component->get_host();
    if (!host) return;
    std::lock_guard lock(aex_component_mutex);
    if (!host->has_pending_changes()) return;
    host->post_event(host_event(event_render_setup, invalid_id, source, nullptr));
    if (same_size(*source, *output))
        map_rows(*component, plane_of(*source), plane_of(*output),
                 {0, 0, static_cast<std::int64_t>(source->width), static_cast<std::int64_t>(source->height)},
                 band_runner(one_thread(), {}));
    host->post_event(host_event(event_render, invalid_id, source, output));
    host->post_event(host_event(event_render_setdown, invalid_id));
}

HWND aex_get_main_window(PF_InData* in_data)
{
    HWND handle = aex_main_window.load();
    if (in_data && in_data->utils && in_data->utils->get_platform_data)
        in_data->utils->get_platform_data(in_data->effect_ref, PF_PlatData_MAIN_WND, &handle);
    aex_main_window.store(handle);
    return handle;
}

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
        const std::string title = component->get_vendor() + " - " + component->get_name();
        auto view = component->create_view();
        HWND main_window = aex_get_main_window(in_data);
        std::shared_ptr<window> editor;
        if (view) editor = create_modal_editor_window(view->get_preferred_size(), title, main_window);
        if (!editor) {
            OutputDebugStringA("No window created.");
        } else {
            view->open(editor);
            editor->begin_modal();
            if (host) host->request_refresh();
            auto source = preview_of(context.source(), context.source_format());
            auto output = preview_of(context.output(), context.output_format());
            while (view && view->is_open()) {
                aex_render_preview(in_data, component, source, output);
                view->idle();
                if (host && !host->has_pending_changes()) wait_for_window_events(modal_loop_wait_ms);
            }
            editor->end_modal();
            view->close();
        }
        aex_write_changed_params(in_data, out_data, params);
        aex_sequence_flatten(in_data, out_data);
    }
    return PF_Err_NONE;
}

}  // namespace zt1
