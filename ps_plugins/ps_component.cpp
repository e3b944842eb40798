/*
 * Creates the module's single component during static initialisation and hands it out through
 * ps_get_component, which attaches a Photoshop host object to it on first use.
 * ps_get_host_interface recovers that host from any component by asking it for the interface by
 * name.
 */
#include "ps_plugins/ps_component.h"

#include "ps_plugins/ps_component_factory.h"
#include "ps_plugins/ps_host_interface.h"

namespace zt1 {
namespace {

struct ps_component_slot {
    std::shared_ptr<icomponent_v1> component;
    bool host_attached = false;
};

ps_component_slot init_ps_component()
{
    // Nothing may escape a static initialiser inside the host's process.
    try {
        return {std::shared_ptr<icomponent_v1>(ps_create_component()), false};
    } catch (...) {
        return {};
    }
}

ps_component_slot ps_component = init_ps_component();

}  // namespace

std::shared_ptr<icomponent_v1> ps_get_component()
{
    // The flag limits the attach to once. The host receives the component as a weak reference, so
    // the two do not own each other.
    if (ps_component.component && !ps_component.host_attached) {
        ps_component.host_attached = true;
        ps_component.component->attach_host(std::make_shared<ps_host_interface>(ps_component.component));
    }
    return ps_component.component;
}

ps_host_interface* ps_get_host_interface(icomponent_v1& component)
{
    auto host = component.get_host();
    void* out = nullptr;
    if (!host || !host->query_interface("ps_host_interface", &out)) return nullptr;
    return static_cast<ps_host_interface*>(out);
}

}  // namespace zt1
