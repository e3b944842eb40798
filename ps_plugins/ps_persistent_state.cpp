/*
 * Saves and restores the component's serialized state as one data item of a descriptor registered
 * under the plug-in UUID. Reading acquires the registry and descriptor suites for the call,
 * fetches the stored descriptor, copies the item's bytes and hands them to the component. Writing
 * builds a fresh descriptor holding the current bytes and registers it under the same UUID.
 * owned_descriptor frees whichever descriptor was obtained on every return path.
 */
#include "ps_plugins/ps_persistent_state.h"

#include <vector>

#include "identity/ps_plugin_identity.h"
#include "platform/pssdk/ps_action_descriptor_suite.h"
#include "platform/pssdk/ps_descriptor_registry_suite.h"
#include "platform/pssdk/ps_status_codes.h"
#include "platform/win32/debug_output.h"
#include "ps_plugins/ps_component.h"
#include "ps_plugins/ps_module_state.h"

namespace zt1 {
namespace {

using registry_suite = ps_scoped_suite<PSDescriptorRegistryProcs>;
using descriptor_suite = ps_scoped_suite<PSActionDescriptorProcs>;

// Frees the descriptor at the end of the scope.
class owned_descriptor {
public:
    // Holds a reference to the scoped suite, so it must be declared after that suite and destroyed
    // before it, as the local order in both functions keeps.
    explicit owned_descriptor(const descriptor_suite& suite) : suite_(suite) {}
    ~owned_descriptor()
    {
        if (descriptor) suite_->Free(descriptor);
    }
    owned_descriptor(const owned_descriptor&) = delete;
    owned_descriptor& operator=(const owned_descriptor&) = delete;

    PIActionDescriptor descriptor = nullptr;

private:
    const descriptor_suite& suite_;
};

}  // namespace

SPErr ps_read_persistent_state(ps_call_context&)
{
    if (!ps_sp_basic) return errPlugInHostInsufficient;
    auto component = ps_get_component();
    if (!component) return errPlugInPropertyUndefined;
    registry_suite registry(kPSDescriptorRegistrySuite, kPSDescriptorRegistrySuiteVersion);
    if (!registry) return registry.status();
    descriptor_suite descriptors(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion);
    if (!descriptors) return descriptors.status();
    owned_descriptor stored(descriptors);
    // No stored entry, or a failed Get, is the ordinary first run and counts as success.
    if (registry->Get(ps_plugin_uuid, &stored.descriptor) != kSPNoError || !stored.descriptor) return noErr;
    // An entry that cannot be loaded would otherwise fail every later Start,
    // and only a good Start leads to the Finish that replaces it.
    std::int32_t length = 0;
    std::vector<std::uint8_t> bytes;
    // A failed length or data read leaves bytes empty, which is then handled like a state the
    // component refuses.
    if (descriptors->GetDataLength(stored.descriptor, ps_state_item_key, &length) == kSPNoError && length > 0) {
        bytes.resize(static_cast<std::size_t>(length));
        if (descriptors->GetData(stored.descriptor, ps_state_item_key, bytes.data()) != kSPNoError) bytes.clear();
    }
    if (bytes.empty() || !component->set_state(bytes, true))
        OutputDebugStringA("Lumivex: the stored settings could not be loaded and are ignored\n");
    return noErr;
}

SPErr ps_write_persistent_state(ps_call_context&)
{
    auto component = ps_get_component();
    if (!component) return errPlugInPropertyUndefined;
    // The component is asked for its state before the host checks, so a missing component is
    // reported ahead of a missing suite.
    std::vector<std::uint8_t> bytes = component->get_state();
    if (!ps_sp_basic) return errPlugInHostInsufficient;
    registry_suite registry(kPSDescriptorRegistrySuite, kPSDescriptorRegistrySuiteVersion);
    if (!registry) return registry.status();
    descriptor_suite descriptors(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion);
    if (!descriptors) return descriptors.status();
    owned_descriptor fresh(descriptors);
    // The fresh descriptor carries only the state item.
    SPErr status = descriptors->Make(&fresh.descriptor);
    if (status != kSPNoError) return status;
    // An empty state still writes an item of length zero, which the next read skips because of its
    // length > 0 test and reports as unloadable.
    status = descriptors->PutData(fresh.descriptor, ps_state_item_key, static_cast<std::int32_t>(bytes.size()),
                                  bytes.data());
    if (status != kSPNoError) return status;
    return registry->Register(ps_plugin_uuid, fresh.descriptor, true);
}

}  // namespace zt1
