/*
 * Module-wide pointers of the filter and suite acquisition through the basic suite that the entry
 * point stores from each record; ps_scoped_suite builds on these two functions.
 */
#include "ps_plugins/ps_module_state.h"

#include "platform/pssdk/ps_status_codes.h"

namespace zt1 {

SPBasicSuite* ps_sp_basic = nullptr;
ps_call_context* ps_current_context = nullptr;
// Stays {1, 0, 0, 0} until Start reads the host's version.
std::uint32_t ps_host_version[4] = {1, 0, 0, 0};
const PSPropertySuite1* ps_property_suite = nullptr;

SPErr ps_acquire_suite(const char* name, std::int32_t version, const void** suite)
{
    *suite = nullptr;
    // Without a basic suite or its acquire function there is nothing to call, so the out pointer
    // is left null.
    if (ps_sp_basic == nullptr || ps_sp_basic->AcquireSuite == nullptr) return kSPBadParameterError;
    const SPErr status = ps_sp_basic->AcquireSuite(name, version, suite);
    // A failing acquire nulls suite, and a success that yields null is reported as not found, so
    // callers may test either the status or the pointer.
    if (status != kSPNoError)
        *suite = nullptr;
    else if (*suite == nullptr)
        return kSPSuiteNotFoundError;
    return status;
}

void ps_release_suite(const char* name, std::int32_t version)
{
    if (ps_sp_basic != nullptr && ps_sp_basic->ReleaseSuite != nullptr) ps_sp_basic->ReleaseSuite(name, version);
}

}  // namespace zt1
