// The current theme: accessors, selection by uid and the store's default.
#include "effect/lumivex.h"

#include "theme/lumivex_vault.h"

namespace zt1 {

// The default is read before the store folder is reread, and it replaces nothing already current.
void lumivex::select_store_theme()
{
    const auto vault = get_lumivex_vault();
    if (const auto fallback = vault->get_theme_collection()->get_default_theme()) {
        std::lock_guard<std::mutex> lock(theme_mutex);
        if (!theme) theme = fallback;
    }
    vault->fill_theme_collection_from_appdata();
}

theme_background lumivex::get_theme_background()
{
    theme_background result;
    std::lock_guard<std::mutex> lock(theme_mutex);
    if (!theme) return result;
    result.theme = theme;
    result.data = theme->get_background_raw_data();
    // The theme pointer held in the result keeps the bytes valid. The length is 0 when there are
    // no bytes.
    result.length = result.data ? theme->get_background_raw_data_length() : 0;
    return result;
}

std::string lumivex::get_theme_name()
{
    std::lock_guard<std::mutex> lock(theme_mutex);
    return theme ? theme->get_name() : std::string();
}

std::uint32_t lumivex::get_theme_uid()
{
    std::lock_guard<std::mutex> lock(theme_mutex);
    return theme ? theme->get_uuid() : 0;
}

void lumivex::set_theme_by_uid(std::uint32_t uid)
{
    // Looked up outside the lock. An unknown uid finds nothing and leaves no current theme.
    auto found = get_lumivex_vault()->get_theme_collection()->get_theme_by_uid(uid);
    std::lock_guard<std::mutex> lock(theme_mutex);
    theme = std::move(found);
}

bool lumivex::has_theme(std::uint32_t uid)
{
    // True when the store's collection holds the uid, whether or not that theme is current.
    return get_lumivex_vault()->get_theme_collection()->get_theme_by_uid(uid) != nullptr;
}

}  // namespace zt1
