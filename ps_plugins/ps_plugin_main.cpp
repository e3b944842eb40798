// The filter's entry point: one call per selector of a filter run.
#include <cstdlib>

#include "framework/export.h"
#include "platform/pssdk/ps_filter_record.h"
#include "platform/pssdk/ps_status_codes.h"
#include "ps_plugins/ps_call_context.h"
#include "ps_plugins/ps_dialog.h"
#include "ps_plugins/ps_module_state.h"
#include "ps_plugins/ps_selectors.h"

namespace {

using namespace zt1;

// ps_current_context names the running call only while it runs.
struct current_call {
    // Installs the context for one selector; the destructor clears it on every way out, early
    // returns and exceptions included.
    explicit current_call(ps_call_context* context) { ps_current_context = context; }
    ~current_call() { ps_current_context = nullptr; }
    current_call(const current_call&) = delete;
    current_call& operator=(const current_call&) = delete;
};

void run_selector(std::int16_t selector, FilterRecord* record, intptr_t* data, std::int16_t* result)
{
    // Taken from every record, since the suite helpers need it before any context exists.
    ps_sp_basic = record->sSPBasic;
    // *data is the host's slot for this filter: zero on the first call, then the context allocated
    // here, so later selectors of the run get the same context.
    auto* context = reinterpret_cast<ps_call_context*>(*data);
    if (!context) {
        // calloc zeroes the context, so every pointer in it starts null; result and filter_record
        // are filled before ps_init_call_context so that it can use the record and report errors.
        context = static_cast<ps_call_context*>(std::calloc(1, sizeof(ps_call_context)));
        if (!context) {
            *result = memFullErr;
            return;
        }
        context->result = result;
        context->filter_record = record;
        *result = noErr;
        ps_init_call_context(*context);
        *data = reinterpret_cast<intptr_t>(context);
    } else {
        context->result = result;
        context->filter_record = record;
        *result = noErr;
    }
    current_call running(context);
    // Checked for every selector: without channel ports or the buffer suite no pixels can be read
    // or written, so the call fails as host insufficient.
    if (!context->channel_ports || !context->buffer_suite) {
        *result = errPlugInHostInsufficient;
        return;
    }
    switch (selector) {
    case filterSelectorParameters: ps_parameters(*context); break;
    case filterSelectorPrepare: ps_prepare(*context); break;
    case filterSelectorStart: ps_start(*context); break;
    case filterSelectorFinish: ps_finish(*context); break;
    // Any other selector is accepted and returns noErr.
    default: break;
    }
}

}  // namespace

extern "C" LUMIVEX_EXPORT void PluginMain(std::int16_t selector, void* record, intptr_t* data, std::int16_t* result)
{
    // A null result pointer is pointed at a local, so every later write through it is valid.
    std::int16_t ignored = 0;
    if (!result) result = &ignored;
    *result = noErr;
    try {
        if (!record || !data) {
            *result = paramErr;
            return;
        }
        // About passes an AboutRecord rather than a FilterRecord and runs without a context, so it
        // never reaches run_selector.
        if (selector == filterSelectorAbout) {
            auto* about = static_cast<AboutRecord*>(record);
            ps_sp_basic = about->sSPBasic;
            ps_about(*about);
            return;
        }
        run_selector(selector, static_cast<FilterRecord*>(record), data, result);
    } catch (...) {
        ps_current_context = nullptr;
        *result = ps_err_exception;
    }
}
