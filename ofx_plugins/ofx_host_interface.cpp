/*
 * Answers the component's host queries with fixed OpenFX values and records each parameter change
 * the component posts, so the adapter can later pop the changed indices one at a time.
 */
#include "ofx_plugins/ofx_host_interface.h"

#include <utility>

#include "framework/host_kind.h"
#include "framework/localize.h"
#include "ofx_plugins/ofx_host_window.h"
#include "framework/thread_language.h"

namespace zt1 {

// The owner is held weakly, so this host never keeps its own component alive.
ofx_host_interface::ofx_host_interface(std::weak_ptr<icomponent_v1> owner)
    : chost_v1(std::move(owner)), host_kind(host_kind_openfx), host_version{0, 0, 0, 0}, host_name("OFX Host")
{}

ofx_host_interface::~ofx_host_interface() = default;

std::int32_t ofx_host_interface::get_host_kind() { return host_kind; }

std::string ofx_host_interface::get_vendor() { return "OFX"; }

std::string ofx_host_interface::get_name() { return host_name; }

version_info ofx_host_interface::get_version() { return host_version; }

std::int32_t ofx_host_interface::get_language() { return thread_language(); }

bool ofx_host_interface::get_parent_window(HWND& out)
{
    HWND found = ofx_find_host_main_window();
    if (found == nullptr) return false;
    out = found;
    return true;
}

// The change is tracked before the event is forwarded; once the component is gone, the event is
// only forwarded.
void ofx_host_interface::post_event(host_event event)
{
    if (auto c = component.lock()) changes.track(*c, event);
    chost_v1::post_event(std::move(event));
}

std::int32_t ofx_host_interface::pop_changed_parameter() { return changes.pop_changed(); }

}  // namespace zt1
