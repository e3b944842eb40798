/*
 * Defines the process-wide state the header declares; the plug-in record starts with API version
 * 1, plug-in version 1.0 and a null identifier, which OfxGetPlugin fills in.
 */
#include "ofx_plugins/ofx_globals.h"

#include "ofx_plugins/ofx_actions.h"

namespace zt1 {

// The identifier and version are filled in by OfxGetPlugin.
OfxPlugin ofx_plugin = {
    kOfxImageEffectPluginApi, 1, nullptr, 1, 0, ofx_set_host, ofx_main_entry,
};
std::shared_ptr<icomponent_v1> ofx_descriptor_component;
OfxHost* plugin_host = nullptr;

const OfxImageEffectSuiteV1* ofx_image_effect_suite = nullptr;
const OfxPropertySuiteV1* ofx_property_suite = nullptr;
const OfxParameterSuiteV1* ofx_parameter_suite = nullptr;
const OfxMemorySuiteV1* ofx_memory_suite = nullptr;
const OfxMultiThreadSuiteV1* ofx_multithread_suite = nullptr;
const OfxMessageSuiteV1* ofx_message_suite = nullptr;
const OfxInteractSuiteV1* ofx_interact_suite = nullptr;

std::uint32_t ofx_process_id = 0;

// The host calls this before the load action, and ofx_load_suites fails with a
// missing-host-feature status while the pointer is still null.
void ofx_set_host(OfxHost* host) { plugin_host = host; }

}  // namespace zt1
