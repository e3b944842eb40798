#pragma once
// The callback tables of PF_InData, and every suite the host offers.
#include "platform/aesdk/pf_callbacks.h"

namespace zt1::fake_aex {

class host_suites;

PF_InteractCallbacks interact_callbacks();
PF_UtilCallbacks* util_callbacks();
void offer_all_suites(host_suites& suites);

}  // namespace zt1::fake_aex
