/*
 * Implements the editor view's framework side. open accepts a window only when no window is open
 * and the new one has a view parent, then builds the content. idle pumps that window's messages.
 * request_update raises the flags that take_display_update and take_list_update clear.
 */
#include "effect/lumivex_ui.h"

#include <utility>

#include "framework/window.h"

namespace zt1 {

lumivex_ui::lumivex_ui(std::weak_ptr<icomponent_v1> owner) : component(std::move(owner)) {}

bool lumivex_ui::query_interface(std::string name, void** out)
{
    return answer_interface(this, cview_v1_id, name, out);
}

view_size lumivex_ui::get_preferred_size()
{
    return {1024, 528};
}

bool lumivex_ui::open(std::shared_ptr<window> w)
{
    if (is_open() || !w || w->get_view_parent() == nullptr) return false;
    frame_window = std::move(w);
    build_content();
    return true;
}

void lumivex_ui::close()
{
    if (frame_window) frame_window->close();
}

bool lumivex_ui::is_open()
{
    // A window that has closed or lost its parent counts as closed, so open accepts a new one.
    return frame_window && frame_window->get_view_parent() != nullptr && frame_window->is_open();
}

bool lumivex_ui::is_editing()
{
    return false;
}

bool lumivex_ui::idle()
{
    return frame_window && frame_window->pump_messages();
}

void lumivex_ui::build_content() {}

void lumivex_ui::update_parameter(std::shared_ptr<iparameter_v1>, bool) {}

void lumivex_ui::set_preview_image(const image&) {}

bool lumivex_ui::request_update(int kind)
{
    switch (kind) {
    // Repeated requests before idle collapse into one pending flag.
    case update_theme: update_display_pending.exchange(true); return true;
    case update_theme_list: update_list_pending.exchange(true); return true;
    default: return false;
    }
}

}  // namespace zt1
