/*
 * Implements the component base's identity, host attachment, parameter lookups and bypass
 * handling. attach_host installs the host, rebuilds the parameter list through the virtual
 * create_parameters, posts an attach event and keeps the resulting state as attach_state.
 * detach_host drops the view, posts a detach event, then empties the parameters and releases the
 * host. Lookups by name, id and index all search the same parameters vector, and the bypass calls
 * act on the first parameter flagged parameter_flag_bypass.
 */
#include "framework/ccomponent_v1.h"

#include <memory>
#include <utility>

#include "framework/build_constants.h"
#include "framework/get_utils.h"
#include "framework/tutorials_address.h"

namespace zt1 {

namespace {

// The maker's name as it appears in identifiers.
constexpr const char* maker_id = "zentaro";

}  // namespace

bool ccomponent_v1::query_interface(std::string name, void** out)
{
    return answer_interface(this, ccomponent_v1_id, name, out);
}

std::shared_ptr<iview_v1> ccomponent_v1::create_view() { return nullptr; }

std::string ccomponent_v1::get_name() { return build::product_name; }

std::string ccomponent_v1::get_vendor() { return build::maker_name; }

// Joins "com.", the maker id and the build's id with dots, e.g. a build id "x" yields
// "com.zentaro.x".
std::string ccomponent_v1::get_identifier() { return std::string("com.") + maker_id + "." + build::product_build_id; }

version_info ccomponent_v1::get_version() { return {1, 1, 0, 0}; }

std::shared_ptr<ihost_v1> ccomponent_v1::get_host() { return host; }

void ccomponent_v1::attach_host(std::shared_ptr<ihost_v1> new_host)
{
    // A null host is ignored, and any current host stays attached.
    if (!new_host) return;
    host = std::move(new_host);
    // A second attach without a detach must not append a second set: the
    // lookups would find the old parameters and the product's members the new.
    if (!parameters.empty()) parameters.clear();
    // The base version adds nothing; a deriving product fills parameters here.
    create_parameters();
    // Keep the host alive through the post even if handle_event detaches it.
    auto attached = host;
    attached->post_event(host_event(event_attach, invalid_id));
    // Taken after the attach event is posted, so restore_initial_state returns to what the
    // parameters held at that point.
    attach_state = get_state();
}

void ccomponent_v1::detach_host()
{
    if (!host) return;
    // Cleared with atomic_store to match get_view's atomic_load on other threads.
    std::atomic_store(&view, std::shared_ptr<iview_v1>());
    // This local copy keeps the host alive through the post, as in attach_host.
    auto detached = host;
    detached->post_event(host_event(event_detach, invalid_id));
    while (!parameters.empty()) parameters.erase(parameters.begin());
    host.reset();
}

void ccomponent_v1::create_parameters() {}

std::int32_t ccomponent_v1::get_parameter_count() { return static_cast<std::int32_t>(parameters.size()); }

std::shared_ptr<iparameter_v1> ccomponent_v1::get_parameter_by_name(std::string name)
{
    // The name is turned into an object_id, so a name lookup finds only a parameter whose id
    // equals that conversion.
    return get_parameter_by_id(object_id(name));
}

std::shared_ptr<iparameter_v1> ccomponent_v1::get_parameter_by_id(object_id id)
{
    for (const auto& p : parameters) {
        // A linear search that returns the first parameter with the id.
        if (p->get_id() == id) return p;
    }
    return nullptr;
}

std::shared_ptr<iparameter_v1> ccomponent_v1::get_parameter_by_index(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= parameters.size()) return nullptr;
    return parameters[static_cast<std::size_t>(index)];
}

std::shared_ptr<iview_v1> ccomponent_v1::get_view()
{
    // Host threads ask while the editor's thread makes or drops the view.
    return std::atomic_load(&view);
}

void ccomponent_v1::handle_event(host_event) {}

void ccomponent_v1::process_pixel(std::int64_t, std::int64_t, const argb_color&, argb_color&) {}

void ccomponent_v1::open_tutorials() { get_utils()->open_url(tutorials_address()); }

std::shared_ptr<iparameter_v1> ccomponent_v1::bypass_switch()
{
    for (const auto& p : parameters) {
        if ((p->get_flags() & parameter_flag_bypass) != 0) return p;
    }
    return nullptr;
}

bool ccomponent_v1::has_bypass_parameter() { return bypass_switch() != nullptr; }

bool ccomponent_v1::get_bypass()
{
    auto p = bypass_switch();
    // Without a bypass parameter, bypass reads as off.
    return p && p->get_descriptor().value.b != 0;
}

void ccomponent_v1::set_bypass(bool on)
{
    auto p = bypass_switch();
    if (!p) return;
    parameter_descriptor d = p->get_descriptor();
    d.value.b = on ? 1 : 0;
    // Only the value changes, and false marks the change as not coming from the host.
    p->set_descriptor(d, false);
}

void ccomponent_v1::on_unknown_parameter(object_id id, const parameter_descriptor&, bool)
{
    // Without a host, the unknown id is dropped.
    if (host) host->post_event(host_event(event_unknown_parameter, id));
}

}  // namespace zt1
