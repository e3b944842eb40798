#include "effect/editor/lumivex_ui.h"

#include <utility>

namespace zt1 {

lumivex_ui::lumivex_ui(std::weak_ptr<icomponent_v1> owner) : cview_v1(std::move(owner)) {}

void lumivex_ui::set_preview_image(const image&) {}

bool lumivex_ui::request_update(int kind)
{
    switch (kind) {
    case update_theme: update_display_pending.exchange(true); return true;
    case update_theme_list: update_list_pending.exchange(true); return true;
    default: return false;
    }
}

}  // namespace zt1
