/*
 * Implements the editor view base: sizing from the screen, opening and closing over a window, and
 * delivering parameter changes to listeners. update_parameter either shows a change at once on the
 * editor thread or records only the parameter in kept; idle later reads those parameters and shows
 * them. Open must come before any change is shown, because editor_thread stays 0 until then and
 * update_parameter drops every call. Begin and end of a control edit each record one history step
 * on the component.
 */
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
    // Listeners go first, so closing the window can no longer reach any of them through
    // show_parameter.
    listeners.clear();
    if (window_ && window_->is_open()) window_->close();
}

bool cview_v1::query_interface(std::string name, void** out) { return answer_interface(this, cview_v1_id, name, out); }

view_size cview_v1::preferred_size_for_screen(int screen_width, int screen_height)
{
    // A 1920 by 1080 screen gives width 1728, which is at least 1280, so height is min(972, 1728 *
    // 528 / 988 = 923.46), giving 1728 by 923. A 1000 wide screen gives width 1024, below 1280, so
    // the size is 1024 by 528.
    const int width = static_cast<int>(std::max(1024.0, 0.9 * screen_width));
    if (width < 1280) return {width, 528};
    const int height = static_cast<int>(std::min(0.9 * screen_height, width * 528.0 / 988.0));
    return {width, height};
}

view_size cview_v1::get_preferred_size()
{
    // Stays null when the component, its host or the host's parent window is unavailable;
    // get_screen_size then receives null.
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
    // Refuses a second open, an empty window and a window without a view parent.
    if (is_open() || !w || w->get_view_parent() == nullptr) {
        OutputDebugStringA("Cannot open GUI window.");
        return false;
    }
    window_ = std::move(w);
    // Before the content: building and showing ask is_open.
    open_window.store(window_->get_native_handle());
    editor_thread.store(window_->get_owner_thread_id());
    // Opening shows every value anyway.
    forget_kept_changes();
    build_content();
    update_all_parameters(false);
    // Once every value is shown, the current state becomes the reference and the history is
    // emptied, so undo starts from the state at opening.
    if (auto owner = component.lock()) {
        owner->store_reference_state();
        owner->clear_history();
    }
    return true;
}

void cview_v1::close()
{
    // Cleared first, so that update_parameter calls from other threads return early instead of
    // keeping more changes.
    editor_thread.store(0);
    forget_kept_changes();
    listeners.clear();
    open_window.store(nullptr);
    if (window_ && window_->is_open()) window_->close();
}

bool cview_v1::is_open()
{
    // The window layer answers IsWindow from any thread.
    const HWND handle = open_window.load();
    return handle != nullptr && IsWindow(handle);
}

bool cview_v1::idle()
{
    // Only the window's owner thread pumps; when pumping fails, the kept changes wait.
    if (!window_ || window_->get_owner_thread_id() != GetCurrentThreadId()) return false;
    if (!window_->pump_messages()) return false;
    show_kept_changes();
    return true;
}

void cview_v1::update_parameter(std::shared_ptr<iparameter_v1> parameter, bool from_host)
{
    if (!parameter) return;
    // A closed view has nothing to show, and open shows every value.
    const std::uint32_t owner = editor_thread.load();
    if (owner == 0) return;
    if (owner != GetCurrentThreadId()) {
        keep_change(parameter, from_host);
        return;
    }
    // Forgotten before the read: a change kept from elsewhere is then either
    // in what is read here or kept again for the next idle.
    forget_kept_change(parameter->get_id());
    show_parameter(parameter, parameter->get_descriptor(), from_host);
}

void cview_v1::keep_change(const std::shared_ptr<iparameter_v1>& parameter, bool from_host)
{
    const object_id id = parameter->get_id();
    std::lock_guard<std::mutex> lock(kept_mutex);
    for (kept_change& k : kept) {
        if (k.id != id) continue;
        k.parameter = parameter;
        // Merged changes keep the host flag if any of them came from the host: a host change
        // followed by a user change still shows as from_host true.
        k.from_host = k.from_host || from_host;
        return;
    }
    kept.push_back({parameter, id, from_host});
}

void cview_v1::forget_kept_change(object_id id)
{
    std::lock_guard<std::mutex> lock(kept_mutex);
    std::erase_if(kept, [id](const kept_change& k) { return k.id == id; });
}

void cview_v1::forget_kept_changes()
{
    std::lock_guard<std::mutex> lock(kept_mutex);
    kept.clear();
}

void cview_v1::show_kept_changes()
{
    std::vector<kept_change> taken;
    {
        std::lock_guard<std::mutex> lock(kept_mutex);
        // Swapped out under the lock and shown outside it, so a listener that calls
        // update_parameter can take kept_mutex again; anything kept meanwhile waits for the next
        // idle.
        taken.swap(kept);
    }
    for (const kept_change& k : taken) {
        // A parameter that has since been destroyed is skipped.
        if (const auto parameter = k.parameter.lock())
            show_parameter(parameter, parameter->get_descriptor(), k.from_host);
    }
}

void cview_v1::show_parameter(const std::shared_ptr<iparameter_v1>& parameter, const parameter_descriptor&,
                              bool from_host)
{
    if (!is_open()) return;
    // A listener may remove itself (or another) while being told.
    const std::vector<iparameter_change_listener_v1*> snapshot(listeners.begin(), listeners.end());
    for (auto* listener : snapshot) {
        if (listeners.count(listener) == 0) continue;
        // Each listener gets its own copy, because on_parameter_changed takes the pointer by value
        // and the copy is moved into it.
        std::shared_ptr<iparameter_v1> copy = parameter;
        listener->on_parameter_changed(std::move(copy), from_host);
    }
}

void cview_v1::update_all_parameters(bool from_host)
{
    auto owner = component.lock();
    if (!owner) return;
    // The count is read again on each pass, and each index goes through update_parameter's thread
    // rules.
    for (std::int32_t i = 0; i < owner->get_parameter_count(); ++i)
        update_parameter(owner->get_parameter_by_index(i), from_host);
}

void cview_v1::add_parameter_change_listener(iparameter_change_listener_v1* listener) { listeners.insert(listener); }

void cview_v1::remove_parameter_change_listener(iparameter_change_listener_v1* listener) { listeners.erase(listener); }

void cview_v1::record_edit_step(VSTGUI::CControl* control, bool advance)
{
    auto owner = component.lock();
    if (!owner || control == nullptr) return;
    // The control's tag is taken as the parameter id, and only controls whose tag names a
    // parameter record history.
    const object_id id(static_cast<std::uint32_t>(control->getTag()));
    if (owner->get_parameter_by_id(id)) owner->record_history_step(advance);
}

void cview_v1::controlBeginEdit(VSTGUI::CControl* control)
{
    editing = true;
    // Begin advances the history position; end records with advance false.
    record_edit_step(control, true);
}

void cview_v1::controlEndEdit(VSTGUI::CControl* control)
{
    editing = false;
    record_edit_step(control, false);
}

}  // namespace zt1
