/*
 * Declares the part of the action-descriptor suite the filter uses: descriptors are made with Make
 * and freed with Free, and raw bytes are stored and read back under a key.
 */
#pragma once
// Action descriptors as objects of the host: the registry stores them.
#include "platform/pssdk/ps_basic_types.h"

struct ActionDescriptor;
using PIActionDescriptor = ActionDescriptor*;
using DescriptorKeyID = std::uint32_t;
using DescriptorTypeID = std::uint32_t;
using DescriptorClassID = std::uint32_t;
using DescriptorEnumID = std::uint32_t;
using DescriptorEnumTypeID = std::uint32_t;

// The suite is acquired under this identifier string and version.
inline constexpr const char* kPSActionDescriptorSuite = "df135115-c769-11d0-8079-00c04fd7ec47";
inline constexpr std::int32_t kPSActionDescriptorSuiteVersion = 5;

// Only the entries the filter calls.
struct PSActionDescriptorProcs {
    SPErr (*Make)(PIActionDescriptor* descriptor);
    SPErr (*Free)(PIActionDescriptor descriptor);
    SPErr (*HasKey)(PIActionDescriptor descriptor, DescriptorKeyID key, Boolean* hasKey);
    // GetData takes no size, so callers ask GetDataLength first and pass a buffer of at least that
    // many bytes.
    SPErr (*PutData)(PIActionDescriptor descriptor, DescriptorKeyID key, std::int32_t length, void* value);
    SPErr (*GetDataLength)(PIActionDescriptor descriptor, DescriptorKeyID key, std::int32_t* length);
    SPErr (*GetData)(PIActionDescriptor descriptor, DescriptorKeyID key, void* value);
};
