// The plug-in record's main entry: the OpenFX actions dispatched to their
// handlers, with no exception ever reaching the host.
#include <cstring>
#include <exception>
#include <new>

#include "ofx_plugins/ofx_actions.h"
#include "ofx_plugins/ofx_debug_line.h"
#include "ofx_plugins/ofx_globals.h"

namespace zt1 {

namespace {

// Asks the host for version 1 of the named suite; the result is null when the host has none, and
// plugin_host must already be set.
template <class Suite>
const Suite* fetch_suite(const char* name)
{
    return static_cast<const Suite*>(plugin_host->fetchSuite(plugin_host->host, name, 1));
}

// Actions not listed get kOfxStatReplyDefault, which leaves the host to do its default.
OfxStatus dispatch(const char* action, OfxImageEffectHandle effect, OfxPropertySetHandle in_args)
{
    if (std::strcmp(action, kOfxActionLoad) == 0) return ofx_load_suites();
    if (std::strcmp(action, kOfxActionDescribe) == 0) return ofx_describe(effect);
    if (std::strcmp(action, kOfxActionCreateInstance) == 0) return ofx_create_instance(effect);
    if (std::strcmp(action, kOfxImageEffectActionDescribeInContext) == 0) return ofx_describe_in_context(effect);
    if (std::strcmp(action, kOfxImageEffectActionRender) == 0) return ofx_render(effect, in_args);
    if (std::strcmp(action, kOfxActionInstanceChanged) == 0) return ofx_instance_changed(effect, in_args);
    if (std::strcmp(action, kOfxActionDestroyInstance) == 0) return ofx_destroy_instance(effect);
    return kOfxStatReplyDefault;
}

}  // namespace

// Only the image effect, property and parameter suites are required; the others may stay null
// without failing the load.
OfxStatus ofx_load_suites()
{
    if (plugin_host == nullptr || plugin_host->fetchSuite == nullptr) return kOfxStatErrMissingHostFeature;
    ofx_image_effect_suite = fetch_suite<OfxImageEffectSuiteV1>(kOfxImageEffectSuite);
    ofx_property_suite = fetch_suite<OfxPropertySuiteV1>(kOfxPropertySuite);
    ofx_parameter_suite = fetch_suite<OfxParameterSuiteV1>(kOfxParameterSuite);
    ofx_memory_suite = fetch_suite<OfxMemorySuiteV1>(kOfxMemorySuite);
    ofx_multithread_suite = fetch_suite<OfxMultiThreadSuiteV1>(kOfxMultiThreadSuite);
    ofx_message_suite = fetch_suite<OfxMessageSuiteV1>(kOfxMessageSuite);
    ofx_interact_suite = fetch_suite<OfxInteractSuiteV1>(kOfxInteractSuite);
    if (!ofx_image_effect_suite || !ofx_property_suite || !ofx_parameter_suite) return kOfxStatErrMissingHostFeature;
    return kOfxStatOK;
}

OfxStatus ofx_main_entry(const char* action, const void* handle, OfxPropertySetHandle in_args, OfxPropertySetHandle)
{
    // Every handler is reached only through this block; std::bad_alloc is caught before
    // std::exception, which it derives from, so memory failures keep their own status.
    try {
        // A null action string gets the default reply before any debug line is written.
        if (action == nullptr) return kOfxStatReplyDefault;
        ofx_debug_line("OFX action received: {0}", action);
        // Load is the one action let through while the suites are still null, since it is the
        // action that fetches them.
        const bool loading = std::strcmp(action, kOfxActionLoad) == 0;
        // Without the required suites no other action can do anything.
        if (!loading && (!ofx_image_effect_suite || !ofx_property_suite || !ofx_parameter_suite))
            return kOfxStatReplyDefault;
        // The opaque handle is cast to an effect handle for every action, including load, whose
        // handler takes none.
        return dispatch(action, static_cast<OfxImageEffectHandle>(const_cast<void*>(handle)), in_args);
    } catch (const std::bad_alloc&) {
        ofx_debug_line("OFX Plugin Memory error.");
        return kOfxStatErrMemory;
    } catch (const std::exception& e) {
        ofx_debug_line("OFX Plugin error: {0}", e.what());
        return kOfxStatErrUnknown;
    } catch (int code) {
        ofx_debug_line("OFX Plugin error code: {0}", code);
        // A thrown int is returned to the host unchanged as the action's status.
        return code;
    } catch (...) {
        ofx_debug_line("OFX Plugin error (unknown)");
        return kOfxStatErrUnknown;
    }
}

}  // namespace zt1
