/*
 * Carries out the filter's selectors. Parameters only asks for the editor at the next Start, and
 * Prepare records the module instance. Start reads the host version through the property suite,
 * which is fetched once and cached in ps_property_suite. It then loads the stored and the recorded
 * settings, may run the dialog, and honours a pending cancel before it acquires, renders and
 * writes the whole document. Finish records the settings again. Each step reports failure through
 * *context.result, which later steps check before going on.
 */
#include "ps_plugins/ps_selectors.h"

#include <stdexcept>

#include "framework/module_instance.h"
#include "platform/pssdk/ps_four_char_codes.h"
#include "platform/pssdk/ps_status_codes.h"
#include "platform/win32/module.h"
#include "ps_plugins/ps_call_context.h"
#include "ps_plugins/ps_component.h"
#include "ps_plugins/ps_dialog.h"
#include "ps_plugins/ps_host_interface.h"
#include "ps_plugins/ps_module_state.h"
#include "ps_plugins/ps_persistent_state.h"
#include "ps_plugins/ps_script_params.h"

namespace zt1 {
namespace {

// A suite failure that ends the call with the exception result.
struct ps_suite_error : std::runtime_error {
    explicit ps_suite_error(SPErr s) : std::runtime_error("Photoshop suite failure"), status(s) {}
    SPErr status;
};

// Acquires the property suite on first use and keeps it in ps_property_suite for later calls.
// Without the basic suite it throws with kSPBadParameterError; a failed acquire throws with the
// host's status.
const PSPropertySuite1& property_suite()
{
    if (!ps_property_suite) {
        if (!ps_sp_basic) throw ps_suite_error(kSPBadParameterError);
        const void* suite = nullptr;
        const SPErr status = ps_acquire_suite(kPSPropertySuite, kPSPropertySuiteVersion1, &suite);
        if (status != kSPNoError) throw ps_suite_error(status);
        ps_property_suite = static_cast<const PSPropertySuite1*>(suite);
    }
    return *ps_property_suite;
}

}  // namespace

void ps_parameters(ps_call_context& context)
{
    ps_ensure_parameters_handle(context);
    ps_set_show_dialog(context, true);
}

void ps_prepare(ps_call_context& context)
{
    module_instance = win32::this_module();
    ps_ensure_parameters_handle(context);
}

void ps_start(ps_call_context& context)
{
    const PSPropertySuite1& properties = property_suite();
    intptr_t version = 0;
    // A host whose suite has no getPropertyProc is treated as too old, and Start ends before
    // touching any settings.
    const OSErr version_status =
        properties.getPropertyProc ? properties.getPropertyProc(kPhotoshopSignature, propVersion, 0, &version, nullptr)
                                   : errPlugInHostInsufficient;
    if (version_status != noErr) {
        *context.result = version_status;
        return;
    }
    const auto v = static_cast<std::uint32_t>(version);
    // Splits the packed version word, e.g. 0x00170500 gives 23, 5 and 0; the last slot is always
    // 0.
    ps_host_version[0] = v >> 16;
    ps_host_version[1] = (v >> 8) & 255;
    ps_host_version[2] = v & 255;
    ps_host_version[3] = 0;

    ps_ensure_parameters_handle(context);
    if (*context.result != noErr) return;
    // The || stops early, so recorded keys are only read once the stored state loaded, and they
    // are applied on top of it; either failure ends Start with errPlugInPropertyUndefined.
    if (ps_read_persistent_state(context) != noErr || ps_read_script_params(context) != noErr) {
        *context.result = errPlugInPropertyUndefined;
        return;
    }
    context.document_info = context.filter_record->documentInfo;

    auto component = ps_get_component();
    ps_host_interface* host = component ? ps_get_host_interface(*component) : nullptr;
    if (!host) {
        *context.result = nilHandleErr;
        return;
    }
    // The show flag is cleared even when the dialog fails, before its result is checked.
    if (ps_show_dialog(context)) {
        ps_do_dialog(context);
        ps_set_show_dialog(context, false);
        if (*context.result != noErr) return;
    }
    if (host->take_cancel_request()) {
        *context.result = userCanceledErr;
        return;
    }
    // Nothing is rendered or written unless the whole document was read, and
    // a failed write is not reported as success.
    if (!host->acquire_images(context, false) || *context.result != noErr) {
        // An error already set by acquire_images is kept; errPlugInHostInsufficient is used only
        // when it returned false without one.
        if (*context.result == noErr) *context.result = errPlugInHostInsufficient;
        return;
    }
    host->request_refresh();
    host->render(context, false);
    // A failed write replaces the result only when rendering left no error of its own.
    if (!host->write_result(context) && *context.result == noErr) *context.result = errPlugInHostInsufficient;
}

void ps_finish(ps_call_context& context)
{
    // Script parameters are written before the persistent state.
    ps_write_script_params(context);
    ps_write_persistent_state(context);
}

}  // namespace zt1
