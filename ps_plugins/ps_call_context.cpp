/*
 * Sets up the per-call state of a filter run. ps_init_call_context resets a ps_call_context to the
 * current call, acquires the channel-ports and buffer suites, and makes sure the filter record
 * holds a one-byte parameters handle. The show-dialog functions read and write that byte, so the
 * choice to open the editor travels between calls in the record's parameters.
 */
#include "ps_plugins/ps_call_context.h"

#include "platform/pssdk/ps_status_codes.h"
#include "ps_plugins/ps_module_state.h"

namespace zt1 {

void ps_init_call_context(ps_call_context& context)
{
    // The caller fills only these two fields before the call, and the reset below clears
    // everything, so they are saved first.
    std::int16_t* result = context.result;
    FilterRecord* record = context.filter_record;
    context = ps_call_context{};
    context.result = result;
    context.filter_record = record;
    context.document_info = record->documentInfo;
    context.scale = 1.0f;
    const void* ports = nullptr;
    const void* buffers = nullptr;
    // A missing suite records the error without returning, so the parameters handle is still made
    // below.
    if (ps_acquire_suite(kPSChannelPortsSuite, kPSChannelPortsSuiteVersion3, &ports) != kSPNoError ||
        ps_acquire_suite(kPSBufferSuite, kPSBufferSuiteVersion2, &buffers) != kSPNoError)
        *context.result = errPlugInHostInsufficient;
    context.channel_ports = static_cast<const PSChannelPortsSuite1*>(ports);
    context.buffer_suite = static_cast<const PSBufferSuite2*>(buffers);
    ps_ensure_parameters_handle(context);
}

void ps_ensure_parameters_handle(ps_call_context& context)
{
    FilterRecord* record = context.filter_record;
    // An existing handle is kept, and its byte is left as it is.
    if (record->parameters != nullptr) return;
    Handle h = record->handleProcs && record->handleProcs->newProc ? record->handleProcs->newProc(1) : nullptr;
    if (h == nullptr || *h == nullptr) {
        *context.result = memFullErr;
        return;
    }
    **h = 0;
    record->parameters = h;
}

bool ps_show_dialog(const ps_call_context& context)
{
    const Handle h = context.filter_record->parameters;
    return h != nullptr && *h != nullptr && **h == 1;
}

void ps_set_show_dialog(ps_call_context& context, bool show)
{
    const Handle h = context.filter_record->parameters;
    if (h != nullptr && *h != nullptr) **h = show ? 1 : 0;
}

}  // namespace zt1
