#pragma once
// The version word of PF_OutData::my_version for a component version.
#include "framework/version_info.h"
#include "platform/aesdk/ae_constants.h"

namespace zt1 {

constexpr A_u_long aex_version_word(const version_info& v)
{
    return PF_VERSION(A_u_long(v.major), A_u_long(v.minor), A_u_long(v.bugfix), 0, A_u_long(v.build));
}

static_assert(aex_version_word({1, 1, 0, 0}) == 0x00088000);
static_assert(aex_version_word({2, 3, 4, 5}) == 0x0011A005);
static_assert(aex_version_word({9, 0, 0, 0}) == 0x04080000);

}  // namespace zt1
