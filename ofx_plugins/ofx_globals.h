#pragma once
// Process-wide state of the OpenFX build: the plug-in record, the describe-only
// component, the host and the suites fetched at load. Written at load time,
// before any instance exists; read by every action.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/icomponent_v1.h"
#include "platform/ofx/ofx_core.h"
#include "platform/ofx/ofx_image_effect.h"
#include "platform/ofx/ofx_interact.h"
#include "platform/ofx/ofx_memory.h"
#include "platform/ofx/ofx_message.h"
#include "platform/ofx/ofx_multithread.h"
#include "platform/ofx/ofx_param.h"
#include "platform/ofx/ofx_property.h"

namespace zt1 {

extern OfxPlugin ofx_plugin;
extern std::shared_ptr<icomponent_v1> ofx_descriptor_component;
extern OfxHost* plugin_host;

extern const OfxImageEffectSuiteV1* ofx_image_effect_suite;
extern const OfxPropertySuiteV1* ofx_property_suite;
extern const OfxParameterSuiteV1* ofx_parameter_suite;
// Fetched and kept, never used.
extern const OfxMemorySuiteV1* ofx_memory_suite;
extern const OfxMultiThreadSuiteV1* ofx_multithread_suite;
extern const OfxMessageSuiteV1* ofx_message_suite;
extern const OfxInteractSuiteV1* ofx_interact_suite;

// Set by the module entry when the module is loaded.
extern std::uint32_t ofx_process_id;

}  // namespace zt1
