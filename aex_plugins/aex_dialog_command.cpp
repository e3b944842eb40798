/*
 * Runs the options dialog command and its preview. aex_do_dialog finds the instance's component
 * through the locked sequence data, sets up an aex_call_context for the input and output worlds,
 * and runs the modal editor with aex_dialog_rounds. The rounds build downscaled preview images
 * once and, before each idle, let aex_render_preview run one pass under the component mutex. When
 * the editor ends, changed parameters are written to the host and the sequence data is flattened
 * while the context still holds its resources.
 */
#include <cstring>
#include <exception>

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

// Passed to downscale_from as the bound for both preview images.
constexpr std::size_t preview_longest_side = 1600;

bool same_size(const image& a, const image& b)
{
    // False when either image lacks pixels, which keeps the per-pixel pass off empty previews.
    return a.has_pixels() && b.has_pixels() && a.width == b.width && a.height == b.height;
}

std::shared_ptr<image> preview_of(const PF_EffectWorld& world, image_format format)
{
    // Always returns an image, empty when the world has no data, so the preview pass can still
    // post its events.
    auto made = std::make_shared<image>();
    image described;
    aex_describe_world(described, world, format);
    if (described.has_pixels()) made->downscale_from(described, preview_longest_side);
    return made;
}

// The dialog's rounds: a preview pass before each idle, the next round at
// once while a change waits for its pass.
class aex_dialog_rounds final : public modal_editor_rounds {
public:
    // Holds the context by reference; in aex_do_dialog the rounds are declared after the context
    // and so destroyed before it.
    aex_dialog_rounds(PF_InData* in_data, aex_call_context& context, const std::shared_ptr<icomponent_v1>& component,
                      const std::shared_ptr<aex_host_interface>& host)
        : in_data_(in_data), context_(context), component_(component), host_(host)
    {}

    void modal_begun() override
    {
        if (host_) host_->request_refresh();
        // Previews are taken once, when the modal loop begins, and reused by every later pass.
        source_ = preview_of(context_.source(), context_.source_format());
        output_ = preview_of(context_.output(), context_.output_format());
    }
    void before_idle() override { aex_render_preview(in_data_, component_, source_, output_); }
    // The pass runs on this thread and clears the flag: set again, it is a new change.
    bool work_at_hand() override { return host_ && host_->has_pending_changes(); }

private:
    PF_InData* in_data_;
    aex_call_context& context_;
    std::shared_ptr<icomponent_v1> component_;
    std::shared_ptr<aex_host_interface> host_;
    std::shared_ptr<image> source_, output_;
};

}  // namespace

void aex_describe_world(image& out, const PF_EffectWorld& world, image_format format)
{
    // Borrows the world's pixels; negative sizes or row bytes clamp to 0, and a world without data
    // gets no format.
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
    // A missing image, a missing component or a component without a host ends the pass without
    // posting events.
    if (!source || !output || !component) return;
    auto host = component->get_host();
    if (!host) return;
    std::lock_guard lock(aex_component_mutex);
    // The check follows the lock, so it and the pass see the same component state; with no pending
    // changes nothing is posted.
    if (!host->has_pending_changes()) return;
    host->post_event(host_event(event_render_setup, invalid_id, source, nullptr));
    // One thread maps every row of the full source rectangle into the output; when the sizes
    // differ, only the events are posted.
    if (same_size(*source, *output))
        map_rows(*component, plane_of(*source), plane_of(*output),
                 {0, 0, static_cast<std::int64_t>(source->width), static_cast<std::int64_t>(source->height)},
                 band_runner(one_thread(), {}));
    host->post_event(host_event(event_render, invalid_id, source, output));
    host->post_event(host_event(event_render_setdown, invalid_id));
}

HWND aex_get_main_window(PF_InData* in_data)
{
    // Starts from the last reported window, so a host without get_platform_data gets that value;
    // whatever results is stored for later calls.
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
    // The sequence data stays locked until the function returns, across the whole dialog.
    aex_locked_handle locked(aex_handle_suite(suites), in_data->sequence_data);
    auto component = aex_find_component(locked.block(), locked.size());
    if (!component) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    // host may be null; the context and rounds then run without a refresh, pending-change checks
    // or queue draining.
    auto host = std::dynamic_pointer_cast<aex_host_interface>(component->get_host());
    {
        aex_call_context context(in_data, host.get());
        aex_dialog_rounds rounds(in_data, context, component, host);
        const modal_editor_result ended = run_modal_editor(*component, aex_get_main_window(in_data), rounds);
        switch (ended.outcome) {
        case modal_editor_outcome::failed:
            // The component is back at its state before the dialog; what the
            // editor queued would write a half-finished edit to the host.
            if (host)
                while (host->pop_changed_parameter() != -1) {}
            // The entry point answers it: a PF_Err thrown keeps its code,
            // std::bad_alloc is out of memory.
            std::rethrow_exception(ended.error);
        case modal_editor_outcome::closed: break;
        // No window was made; any queued changes are still written below.
        default: OutputDebugStringA("No window created."); break;
        }
        // Runs inside the block, so the context and its resources are still alive for the
        // write-back and the flatten.
        aex_write_changed_params(in_data, out_data, params);
        aex_sequence_flatten(in_data, out_data);
    }
    return PF_Err_NONE;
}

}  // namespace zt1
