#include "ps_plugins/ps_dialog.h"

#include "framework/about_text.h"
#include "framework/get_utils.h"
#include "framework/modal_editor_window.h"
#include "platform/win32/debug_output.h"
#include "platform/win32/window_present.h"
#include "ps_plugins/ps_call_context.h"
#include "ps_plugins/ps_component.h"
#include "ps_plugins/ps_host_interface.h"
#include "platform/pssdk/ps_status_codes.h"

namespace zt1 {

void ps_do_dialog(ps_call_context& context)
{
    auto component = ps_get_component();
    ps_host_interface* host = component ? ps_get_host_interface(*component) : nullptr;
    if (!host) {
        *context.result = nilHandleErr;
        return;
    }
    // Nobody could see or close the editor: Start goes on with the stored
    // and recorded settings, as a run without the dialog does.
    if (!win32::has_display()) {
        OutputDebugStringA("No window created.");
        return;
    }
    const std::string title = component->get_vendor() + " - " + component->get_name();
    auto view = component->create_view();
    HWND parent = nullptr;
    if (!host->get_parent_window(parent)) parent = nullptr;
    auto editor = view ? create_modal_editor_window(view->get_preferred_size(), title, parent) : nullptr;
    if (!editor) {
        OutputDebugStringA("No window created.");
        *context.result = nilHandleErr;
        return;
    }
    view->open(editor);
    editor->begin_modal();
    host->acquire_images(context, true);
    host->request_refresh();
    host->render(context, true);
    while (view->is_open()) {
        view->idle();
        const bool pending = host->has_pending_changes();
        host->render(context, true);
        if (!pending) wait_for_window_events(modal_loop_wait_ms);
    }
    editor->end_modal();
    view->close();
    *context.result = noErr;
}

void ps_about(AboutRecord&)
{
    auto component = ps_get_component();
    if (!component) return;
    ps_get_host_interface(*component);  // attaches the host object on first use
    auto host = component->get_host();
    if (!host) return;
    const std::string title = component->get_vendor() + " - " + component->get_name();
    HWND parent = nullptr;
    if (!host->get_parent_window(parent)) parent = nullptr;
    // Drawn before any filter run too: the module installed the kit's boxes at load.
    get_utils()->message_box_ok(parent, title, about_text(*component, *host), "");
}

}  // namespace zt1
