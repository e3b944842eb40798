#pragma once
// The descriptor registry: descriptors kept by the host under a text key,
// between runs and (when persistent) across restarts.
#include "platform/pssdk/ps_action_descriptor_suite.h"

inline constexpr const char* kPSDescriptorRegistrySuite = "61e608b0-40fd-11d1-8da3-00c04fd5f7ee";
inline constexpr std::int32_t kPSDescriptorRegistrySuiteVersion = 1;

struct PSDescriptorRegistryProcs {
    // The host keeps its own copy; the caller still frees its descriptor.
    SPErr (*Register)(const char* key, PIActionDescriptor descriptor, Boolean isPersistent);
    SPErr (*Erase)(const char* key);
    // A new descriptor the caller frees, or null when nothing is registered.
    SPErr (*Get)(const char* key, PIActionDescriptor* descriptor);
};
