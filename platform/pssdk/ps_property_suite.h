#pragma once
// The property suite: host facts such as its version, by signature and key.
#include "platform/pssdk/ps_basic_types.h"

inline constexpr const char* kPSPropertySuite = "Photoshop Property Suite for Plug-ins";
inline constexpr std::int32_t kPSPropertySuiteVersion1 = 1;

struct PSPropertySuite1 {
    OSErr (*getPropertyProc)(PIType signature, PIType key, std::int32_t index, intptr_t* simpleProperty,
                             Handle* complexProperty);
    OSErr (*setPropertyProc)(PIType signature, PIType key, std::int32_t index, intptr_t simpleProperty,
                             Handle complexProperty);
};
