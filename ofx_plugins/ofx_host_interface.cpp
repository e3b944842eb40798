#include "ofx_plugins/ofx_host_interface.h"

#include <utility>

#include "framework/host_kind.h"
#include "framework/localize.h"
#include "ofx_plugins/ofx_host_window.h"
#include "framework/thread_language.h"

namespace zt1 {

ofx_host_interface::ofx_host_interface(std::weak_ptr<icomponent_v1> owner)
    : chost_v1(std::move(owner)), host_kind(host_kind_openfx), host_version{0, 0, 0, 0}, host_name("OFX Host")
{
}

ofx_host_interface::~ofx_host_interface() = default;

std::int32_t ofx_host_interface::get_host_kind()
{
    return host_kind;
}

std::string ofx_host_interface::get_vendor()
{
    return "OFX";
}

std::string ofx_host_interface::get_name()
{
    return host_name;
}

version_info ofx_host_interface::get_version()
{
    return host_version;
}

std::int32_t ofx_host_interface::get_language()
{
    return thread_language();
}

bool ofx_host_interface::get_parent_window(HWND& out)
{
    HWND found = ofx_find_host_main_window();
    if (found == nullptr) return false;
    out = found;
    return true;
}

void ofx_host_interface::post_event(host_event event)
{
    if (auto c = component.lock()) {
        const std::int32_t count = c->get_parameter_count();
        auto index_of = [&](object_id id) {
            for (std::int32_t i = 0; i < count; ++i) {
                auto p = c->get_parameter_by_index(i);
                if (p && p->get_id() == id) return i;
            }
            return std::int32_t{-1};
        };
        switch (event.type) {
        case event_attach:
            enabled_bits.assign(static_cast<std::size_t>(count), false);
            for (std::int32_t i = 0; i < count; ++i) {
                auto p = c->get_parameter_by_index(i);
                enabled_bits[static_cast<std::size_t>(i)] = p && p->is_enabled();
            }
            break;
        case event_value_changed:
            if (std::int32_t i = index_of(event.id); i >= 0) {
                std::lock_guard lock(mutex);
                pending.insert(i);
            }
            break;
        case event_enabled_changed:
            if (std::int32_t i = index_of(event.id); i >= 0) {
                if (static_cast<std::size_t>(i) >= enabled_bits.size()) enabled_bits.resize(i + 1, false);
                enabled_bits[static_cast<std::size_t>(i)] = c->get_parameter_by_index(i)->is_enabled();
            }
            break;
        default:
            break;
        }
    }
    chost_v1::post_event(std::move(event));
}

std::int32_t ofx_host_interface::pop_changed_parameter()
{
    std::lock_guard lock(mutex);
    if (pending.empty()) return -1;
    const std::int32_t smallest = *pending.begin();
    pending.erase(pending.begin());
    return smallest;
}

}  // namespace zt1
