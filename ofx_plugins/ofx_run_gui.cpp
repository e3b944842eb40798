#include "ofx_plugins/ofx_run_gui.h"

#include <exception>
#include <optional>

#include "framework/modal_editor_window.h"
#include "ofx_plugins/ofx_debug_line.h"
#include "ofx_plugins/ofx_host_interface.h"
#include "ofx_plugins/ofx_image_view.h"

namespace zt1 {

namespace {

// Float is what the plug-in announces; a host that still delivers 8 or 16
// bits gets its preview read with those components.
image_format format_of(int bits)
{
    switch (bits) {
    case 32: return rgba_float;
    case 16: return rgba_16bit;
    case 8: return rgba_8bit;
    default: return image_format_none;
    }
}

bool tasks_waiting(ofx_preview_state& state)
{
    std::lock_guard lock(state.queue_mutex);
    return !state.tasks.empty();
}

// The editor's rounds: hand the worker a pass when one is due, show what it
// queued. The worker lives from the window's making to the loop's end.
class ofx_editor_rounds final : public modal_editor_rounds {
public:
    ofx_editor_rounds(const ofx_preview_source& source, const std::shared_ptr<ihost_v1>& host,
                      const std::shared_ptr<icomponent_v1>& component)
    {
        state_.source = source;
        state_.host = host;
        state_.component = component;
    }

    void sized(view_size size) override { ofx_debug_line("Obtained size: {0}, {1}", size.width, size.height); }
    void window_made(window& made) override
    {
        state_.window = made.get_native_handle();
        worker_.emplace(state_);
        ofx_debug_line("GUI window: before open.");
    }
    void view_opened(iview_v1& opened) override
    {
        view_ = &opened;
        ofx_debug_line("GUI window: open.");
    }
    void modal_begun() override { ofx_debug_line("GUI window: begin modal."); }

    void before_idle() override
    {
        if (first_) {
            state_.ask(true, false);
            first_ = false;
        } else if (pass_due()) {
            const bool editing = view_->is_editing();
            state_.ask(!editing, editing);
            full_owed_ = editing;
        }
        ofx_run_ui_tasks(state_.queue_mutex, state_.tasks);
    }
    bool work_at_hand() override { return tasks_waiting(state_) || pass_due(); }
    // A task the worker queued after the last round is dropped with the state.
    void loop_ended() noexcept override { worker_.reset(); }

private:
    // A change waits, or the drag that had reduced passes has ended and wants
    // its full one, and the worker is free: while it still runs a pass there
    // is nothing new to hand over, and the change that came meanwhile is
    // asked for when it is done. A control held still asks for nothing.
    bool pass_due()
    {
        if (state_.request) return false;
        return state_.host->has_pending_changes() || (full_owed_ && !view_->is_editing());
    }

    ofx_preview_state state_;
    std::optional<ofx_preview_worker_thread> worker_;
    iview_v1* view_ = nullptr;
    bool first_ = true;
    // The last pass asked for was a reduced one.
    bool full_owed_ = false;
};

}  // namespace

void ofx_run_gui(OfxPropertySetHandle source, OfxPropertySetHandle, const std::shared_ptr<icomponent_v1>& component)
{
    const ofx_image_view view = ofx_view_of(source);
    ofx_preview_source described;
    described.data = view.data;
    described.bounds = view.bounds;
    described.row_bytes = view.row_bytes;
    described.format = format_of(view.bits);
    ofx_run_editor(described, component);
}

void ofx_run_editor(const ofx_preview_source& source, const std::shared_ptr<icomponent_v1>& component)
{
    if (!component) return;
    auto host = component->get_host();
    if (!host) return;
    if (source.format == image_format_none) {
        ofx_debug_line("Unsupported source image type!");
        return;
    }
    HWND parent = nullptr;
    if (!host->get_parent_window(parent) || parent == nullptr) {
        ofx_debug_line("No parent window handle.");
        return;
    }
    ofx_editor_rounds rounds(source, host, component);
    const modal_editor_result ended = run_modal_editor(*component, parent, rounds);
    switch (ended.outcome) {
    case modal_editor_outcome::no_view: ofx_debug_line("No view window handle."); return;
    case modal_editor_outcome::no_display:
    case modal_editor_outcome::no_window: ofx_debug_line("No window created."); return;
    case modal_editor_outcome::failed:
        // The component is back at its state before the editor; what the
        // editor queued would be written by the next render's parameter read.
        if (auto changes = std::dynamic_pointer_cast<ofx_host_interface>(host))
            while (changes->pop_changed_parameter() != -1) {}
        std::rethrow_exception(ended.error);
    case modal_editor_outcome::closed: return;
    }
}

}  // namespace zt1
