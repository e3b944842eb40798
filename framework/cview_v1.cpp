#include "framework/cview_v1.h"

#include <algorithm>
#include <vector>

#include "framework/get_utils.h"
#include "framework/window.h"
#include "platform/vstgui/ccontrol.h"
#include "platform/win32/debug_output.h"
#include "platform/win32/threads.h"
#include "platform/win32/window_api.h"

namespace zt1 {

cview_v1::cview_v1(std::weak_ptr<icomponent_v1> component) : component(std::move(component)) {}

cview_v1::~cview_v1()
{
    listeners.clear();
    if (window_ && window_->is_open()) window_->close();
}

bool cview_v1::query_interface(std::string name, void** out)
{
    return answer_interface(this, cview_v1_id, name, out);
}

view_size cview_v1::preferred_size_for_screen(int screen_width, int screen_height)
{
    const int width = static_cast<int>(std::max(1024.0, 0.9 * screen_width));
    if (width < 1280) return {width, 528};
    const int height = static_cast<int>(std::min(0.9 * screen_height, width * 528.0 / 988.0));
    return {width, height};
}

view_size cview_v1::get_preferred_size()
{
    HWND parent = nullptr;
    if (auto owner = component.lock()) {
        if (auto host = owner->get_host()) {
            HWND found = nullptr;
            if (host->get_parent_window(found)) parent = found;
        }
    }
    int sw = 0;
    int sh = 0;
    get_utils()->get_screen_size(parent, sw, sh);
    return preferred_size_for_screen(sw, sh);
}

bool cview_v1::open(std::shared_ptr<window> w)
{
    if (is_open() || !w || w->get_view_parent() == nullptr) {
        OutputDebugStringA("Cannot open GUI window.");
        return false;
    }
    window_ = std::move(w);
    build_content();
    update_all_parameters(false);
    if (auto owner = component.lock()) {
        owner->store_reference_state();
        owner->clear_history();
    }
    return true;
}

void cview_v1::close()
{
    listeners.clear();
    if (window_ && window_->is_open()) window_->close();
}

bool cview_v1::is_open()
{
    return window_ && window_->get_view_parent() != nullptr && window_->is_open();
}

bool cview_v1::idle()
{
    if (!window_ || window_->get_owner_thread_id() != GetCurrentThreadId()) return false;
    return window_->pump_messages();
}

void cview_v1::update_parameter(std::shared_ptr<iparameter_v1> parameter, bool from_host)
{
    if (!is_open()) return;
    // A listener may remove itself (or another) while being told.
    const std::vector<iparameter_change_listener_v1*> snapshot(listeners.begin(), listeners.end());
    for (auto* listener : snapshot) {
        if (listeners.count(listener) == 0) continue;
        std::shared_ptr<iparameter_v1> copy = parameter;
        listener->on_parameter_changed(std::move(copy), from_host);
    }
}

void cview_v1::update_all_parameters(bool from_host)
{
    auto owner = component.lock();
    if (!owner) return;
    for (std::int32_t i = 0; i < owner->get_parameter_count(); ++i)
        update_parameter(owner->get_parameter_by_index(i), from_host);
}

void cview_v1::add_parameter_change_listener(iparameter_change_listener_v1* listener)
{
    listeners.insert(listener);
}

void cview_v1::remove_parameter_change_listener(iparameter_change_listener_v1* listener)
{
    listeners.erase(listener);
}

void cview_v1::record_edit_step(VSTGUI::CControl* control, bool advance)
{
    auto owner = component.lock();
    if (!owner || control == nullptr) return;
    const object_id id(static_cast<std::uint32_t>(control->getTag()));
    if (owner->get_parameter_by_id(id)) owner->record_history_step(advance);
}

void cview_v1::controlBeginEdit(VSTGUI::CControl* control)
{
    editing = true;
    record_edit_step(control, true);
}

void cview_v1::controlEndEdit(VSTGUI::CControl* control)
{
    editing = false;
    record_edit_step(control, false);
}

}  // namespace zt1
