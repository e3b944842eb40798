// The fake host's registry suite over the process-wide registry: it stores
// copies, and Get hands out a new descriptor the caller frees.
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_fake_host.h"

namespace zt1::test {
namespace {

SPErr register_descriptor(const char* key, PIActionDescriptor descriptor, Boolean persistent)
{
    // Logs first, so a rejected call still shows in the log with its key.
    ps_host_state& state = ps_fake_host::active().state();
    state.log.add("Register " + std::string(key ? key : "null") + (persistent ? " persistent" : ""));
    const auto it = state.action_descriptors.find(descriptor);
    // Only descriptors the host handed out and still tracks in action_descriptors are accepted; a
    // stray pointer or a null key is reported as misuse.
    if (!key || it == state.action_descriptors.end()) {
        state.report_misuse("Register without a key or with a descriptor the host never gave");
        return kSPBadParameterError;
    }
    // put takes the descriptor's contents by value, so the registry holds its own copy apart from
    // the caller's descriptor.
    ps_descriptor_registry::process().put(key, it->second->descriptor, persistent != 0);
    return kSPNoError;
}

SPErr erase(const char* key)
{
    ps_host_state& state = ps_fake_host::active().state();
    state.log.add("Erase " + std::string(key ? key : "null"));
    if (!key) return kSPBadParameterError;
    // Erasing a key that is not present still answers kSPNoError.
    ps_descriptor_registry::process().erase(key);
    return kSPNoError;
}

SPErr get(const char* key, PIActionDescriptor* descriptor)
{
    ps_host_state& state = ps_fake_host::active().state();
    const ps_descriptor_registry::entry* e = key ? ps_descriptor_registry::process().find(key) : nullptr;
    state.log.add("Get " + std::string(key ? key : "null") + (e ? " found" : " none"));
    // The out pointer is cleared only after both arguments pass, so a key with no entry answers
    // kSPNoError with a null descriptor.
    if (!key || !descriptor) return kSPBadParameterError;
    *descriptor = nullptr;
    if (e) {
        auto d = std::make_unique<ActionDescriptor>(ActionDescriptor{e->descriptor});
        *descriptor = d.get();
        // The new descriptor joins action_descriptors, so it is counted by live_action_descriptors
        // while it stays there.
        state.action_descriptors.emplace(d.get(), std::move(d));
    }
    return kSPNoError;
}

PSDescriptorRegistryProcs suite{register_descriptor, erase, get};

}  // namespace

const PSDescriptorRegistryProcs* ps_fake_descriptor_registry_suite() { return &suite; }

}  // namespace zt1::test
