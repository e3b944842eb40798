/*
 * Default host that reports fixed identity values, offers no parent window and no display colour
 * transform, and turns each posted event into two flags before passing it on to the owning
 * component. Refresh requests become refresh events, so they also mark pending changes.
 */
#include "framework/chost_v1.h"

#include <utility>

#include "framework/host_kind.h"
#include "framework/localize.h"

namespace zt1 {

chost_v1::chost_v1(std::weak_ptr<icomponent_v1> owner) : component(std::move(owner)) {}

bool chost_v1::query_interface(std::string name, void** out) { return answer_interface(this, chost_v1_id, name, out); }

std::int32_t chost_v1::get_host_kind() { return host_kind_default; }

std::string chost_v1::get_vendor() { return "Zentaro"; }

std::string chost_v1::get_name() { return "ZT Default Host V1"; }

version_info chost_v1::get_version() { return {1, 1, 0, 0}; }

std::int32_t chost_v1::get_language() { return language_english; }

bool chost_v1::get_parent_window(HWND&) { return false; }

host_fixed_record chost_v1::get_fixed_record() { return {0, 24}; }

bool chost_v1::has_display_transform() { return false; }

bool chost_v1::display_to_working_color(argb_color&) { return false; }

bool chost_v1::convert_to_display(image&) { return false; }

bool chost_v1::request_refresh()
{
    post_event(host_event(event_refresh, invalid_id));
    return true;
}

// The flags change before the component hears the event, so a handler that asks
// has_pending_changes already sees this event counted. Nothing is forwarded once the component has
// gone.
void chost_v1::post_event(host_event event)
{
    switch (event.type) {
    case event_attach: unknown_parameters = false; break;
    case event_value_from_host:
    case event_value_changed:
    case event_refresh: pending_changes.exchange(true); break;
    case event_render_setup: pending_changes.exchange(false); break;
    case event_unknown_parameter: unknown_parameters = true; break;
    default: break;
    }
    if (auto c = component.lock()) c->handle_event(event);
}

bool chost_v1::has_pending_changes() { return pending_changes.load(); }

bool chost_v1::has_unknown_parameters() { return unknown_parameters; }

}  // namespace zt1
