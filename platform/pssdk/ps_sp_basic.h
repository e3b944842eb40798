#pragma once
// The basic suite: the one suite every record carries, through which all
// other suites are acquired by name and version.
#include "platform/pssdk/ps_basic_types.h"

struct SPBasicSuite {
    SPErr (*AcquireSuite)(const char* name, std::int32_t version, const void** suite);
    SPErr (*ReleaseSuite)(const char* name, std::int32_t version);
};
