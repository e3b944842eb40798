// The theme download the editor starts, and the refresh after it.
#include "effect/lumivex.h"

#include <functional>

#include "effect/editor/lumivex_ui.h"
#include "theme/lumivex_vault.h"

namespace zt1 {

void lumivex::start_theme_download()
{
    const auto vault = get_lumivex_vault();
    const std::shared_ptr<icomponent_v1> self = shared_from_this();
    // Keeps the component and the store alive until the client has run or dropped it.
    const std::function<void()> refresh = [this, self, vault] { on_themes_downloaded(); };
    refresh();
    vault->download_themes(theme_server_base_url, refresh);
}

void lumivex::on_themes_downloaded()
{
    get_lumivex_vault()->fill_theme_collection_from_appdata();
    // On the download thread: never the base's view pointer, which the
    // editor's thread may be replacing right now.
    const auto ui = current_editor();
    if (!ui) return;

    std::uint32_t uid = 0;
    bool current = false;
    {
        std::lock_guard<std::mutex> lock(theme_mutex);
        if (theme) {
            current = true;
            uid = theme->get_uuid();
        }
    }
    // A newer version just read from the store replaces the old theme object.
    if (current && has_theme(uid)) set_theme_by_uid(uid);
    ui->request_update(lumivex_ui::update_theme_list);
    ui->request_update(lumivex_ui::update_theme);
}

}  // namespace zt1
