#pragma once
// The host's suite broker, reached through PF_InData::pica_basicP.
#include "platform/aesdk/ae_basic_types.h"

struct SPBasicSuite {
    A_Err (*AcquireSuite)(const char* name, A_long version, const void** suite);
    A_Err (*ReleaseSuite)(const char* name, A_long version);
};
