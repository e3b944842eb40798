// The fake host's basic suite: hands out the suites it knows by name and
// version, unless a test took one away.
#include <cstring>

#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_fake_host.h"

namespace zt1::test {
namespace {

// Hands out a suite unless the test listed its name in missing_suites. The out-parameter is
// written either way, null when nothing is found, and the call is logged with its status. Each
// success raises the name's balance, which ReleaseSuite draws down.
SPErr acquire_suite(const char* name, std::int32_t version, const void** suite)
{
    ps_host_state& state = ps_fake_host::active().state();
    if (!name || !suite) {
        state.report_misuse("AcquireSuite without a name or an out-parameter");
        return kSPBadParameterError;
    }
    const void* found = nullptr;
    if (!state.missing_suites.count(name)) found = ps_fake_suite(name, version);
    *suite = found;
    const SPErr status = found ? kSPNoError : kSPSuiteNotFoundError;
    state.log.add("AcquireSuite " + std::string(name) + " " + std::to_string(version) + " -> " +
                  std::to_string(status));
    // The balance is kept by name only, so acquiring one version and releasing another of the same
    // name still balances.
    if (found) ++state.suite_balance[name];
    return status;
}

SPErr release_suite(const char* name, std::int32_t version)
{
    ps_host_state& state = ps_fake_host::active().state();
    if (!name) {
        state.report_misuse("ReleaseSuite without a name");
        return kSPBadParameterError;
    }
    state.log.add("ReleaseSuite " + std::string(name) + " " + std::to_string(version));
    auto it = state.suite_balance.find(name);
    // A release with nothing outstanding is reported as misuse and leaves the count at zero
    // instead of going negative.
    if (it == state.suite_balance.end() || it->second == 0) {
        state.report_misuse("ReleaseSuite of a suite not acquired: " + std::string(name));
        return kSPBadParameterError;
    }
    --it->second;
    return kSPNoError;
}

SPBasicSuite basic_suite{acquire_suite, release_suite};

}  // namespace

SPBasicSuite* ps_fake_basic_suite() { return &basic_suite; }

// Name and version must match exactly. Any other version of a known suite, or an unknown name,
// gives null, which AcquireSuite turns into kSPSuiteNotFoundError.
const void* ps_fake_suite(const std::string& name, std::int32_t version)
{
    if (name == kPSChannelPortsSuite && version == kPSChannelPortsSuiteVersion3) return ps_fake_channel_ports_suite();
    if (name == kPSBufferSuite && version == kPSBufferSuiteVersion2) return ps_fake_buffer_suite();
    if (name == kPSPropertySuite && version == kPSPropertySuiteVersion1) return ps_fake_property_suite();
    if (name == kPSColorSpaceSuite && version == kPSColorSpaceSuiteVersion1) return ps_fake_color_space_suite();
    if (name == kPSDescriptorRegistrySuite && version == kPSDescriptorRegistrySuiteVersion)
        return ps_fake_descriptor_registry_suite();
    if (name == kPSActionDescriptorSuite && version == kPSActionDescriptorSuiteVersion)
        return ps_fake_action_descriptor_suite();
    return nullptr;
}

}  // namespace zt1::test
