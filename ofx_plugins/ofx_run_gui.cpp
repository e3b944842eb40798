#include "ofx_plugins/ofx_run_gui.h"

#include "framework/modal_editor_window.h"
#include "ofx_plugins/ofx_debug_line.h"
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
    const std::string title = component->get_vendor() + " - " + component->get_name();
    HWND parent = nullptr;
    if (!host->get_parent_window(parent) || parent == nullptr) {
        ofx_debug_line("No parent window handle.");
        return;
    }
    auto view = component->create_view();
    if (!view) {
        ofx_debug_line("No view window handle.");
        return;
    }
    const view_size size = view->get_preferred_size();
    ofx_debug_line("Obtained size: {0}, {1}", size.width, size.height);
    auto editor = create_modal_editor_window(size, title, parent);
    if (!editor) {
        ofx_debug_line("No window created.");
        return;
    }

    ofx_preview_state state;
    state.source = source;
    state.host = host;
    state.component = component;
    state.window = editor->get_native_handle();
    {
        // Joined however the loop ends, a throwing view included.
        ofx_preview_worker_thread worker(state);
        ofx_debug_line("GUI window: before open.");
        view->open(editor);
        ofx_debug_line("GUI window: open.");
        editor->begin_modal();
        ofx_debug_line("GUI window: begin modal.");
        bool first = true;
        while (view->is_open()) {
            if (first) {
                state.ask(true, false);
                first = false;
            } else if (host->has_pending_changes() || (state.reduced && !state.request)) {
                const bool editing = view->is_editing();
                state.ask(!editing, editing);
            }
            ofx_run_ui_tasks(state.queue_mutex, state.tasks);
            view->idle();
            if (!host->has_pending_changes() && !tasks_waiting(state)) wait_for_window_events(modal_loop_wait_ms);
        }
    }
    // A task the worker queued after the last round is dropped with the state.
    editor->end_modal();
    view->close();
}

}  // namespace zt1
