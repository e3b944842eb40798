#include "ps_plugins/ps_dialog.h"

#include <exception>
#include <new>

#include "framework/about_text.h"
#include "framework/get_utils.h"
#include "framework/modal_editor_window.h"
#include "platform/win32/debug_output.h"
#include "ps_plugins/ps_call_context.h"
#include "ps_plugins/ps_component.h"
#include "ps_plugins/ps_host_interface.h"
#include "platform/pssdk/ps_status_codes.h"

namespace zt1 {

namespace {

// The dialog's rounds on Photoshop's thread: the first preview before the
// loop, then one after each idle when a change was counted. The render runs
// here and consumes what was counted, so no round leaves work at hand.
class ps_dialog_rounds final : public modal_editor_rounds {
public:
    ps_dialog_rounds(ps_call_context& context, ps_host_interface& host) : context_(context), host_(host) {}

    void modal_begun() override
    {
        host_.acquire_images(context_, true);
        host_.request_refresh();
        host_.render(context_, true);
    }
    void after_idle() override { host_.render(context_, true); }

private:
    ps_call_context& context_;
    ps_host_interface& host_;
};

// The filter's own code throws no result codes: it writes them to the
// call's result. What ended the editor is out of memory or an exception.
OSErr result_of(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return memFullErr;
    } catch (...) {
        return ps_err_exception;
    }
}

}  // namespace

void ps_do_dialog(ps_call_context& context)
{
    auto component = ps_get_component();
    ps_host_interface* host = component ? ps_get_host_interface(*component) : nullptr;
    if (!host) {
        *context.result = nilHandleErr;
        return;
    }
    HWND parent = nullptr;
    if (!host->get_parent_window(parent)) parent = nullptr;
    ps_dialog_rounds rounds(context, *host);
    const modal_editor_result ended = run_modal_editor(*component, parent, rounds);
    switch (ended.outcome) {
    case modal_editor_outcome::no_display:
        // Nobody could see or close the editor: Start goes on with the stored
        // and recorded settings, as a run without the dialog does.
        OutputDebugStringA("No window created.");
        return;
    case modal_editor_outcome::no_view:
    case modal_editor_outcome::no_window:
        OutputDebugStringA("No window created.");
        *context.result = nilHandleErr;
        return;
    case modal_editor_outcome::failed:
        // Start stops here: nothing is filtered with a half-finished edit.
        *context.result = result_of(ended.error);
        return;
    case modal_editor_outcome::closed: break;
    }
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
