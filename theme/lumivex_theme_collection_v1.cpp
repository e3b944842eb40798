/*
 * Keeps themes by uid with their names and versions in parallel maps, guarded by one shared_mutex:
 * lookups and listings take it shared, changes take it exclusive. The default theme lives outside
 * the themes map, but its name and version go into the same maps, so listings include it. Getters
 * return copies of the pointer or map, so callers never hold the lock.
 */
#include "theme/lumivex_theme_collection_v1.h"

#include <mutex>
#include <utility>

namespace zt1 {

lumivex_theme_collection_v1::lumivex_theme_collection_v1() = default;
lumivex_theme_collection_v1::~lumivex_theme_collection_v1() = default;

lumivex_theme_collection_v1::theme_ptr lumivex_theme_collection_v1::get_theme_by_uid(std::uint32_t uid)
{
    std::shared_lock guard(lock);
    if (const auto it = themes.find(uid); it != themes.end()) return it->second;
    // Only reached when the uid is absent from themes, so a stored theme shadows a default theme
    // of the same uid.
    if (default_theme && default_theme->get_uuid() == uid) return default_theme;
    return nullptr;
}

lumivex_theme_collection_v1::theme_ptr lumivex_theme_collection_v1::get_default_theme()
{
    // Shared lock although the default is set before the collection is
    // shared: a late set_default_theme must not race with readers.
    std::shared_lock guard(lock);
    return default_theme;
}

void lumivex_theme_collection_v1::add_or_replace_theme(theme_ptr theme)
{
    if (!theme) return;
    // Uid, name and version are read before locking, so calls into the theme never run under the
    // lock.
    const std::uint32_t uid = theme->get_uuid();
    std::string name = theme->get_name();
    const auto version = static_cast<std::int32_t>(theme->get_version());
    // Declared before the guard so it is destroyed after the guard unlocks; if this held the last
    // reference to the old theme, that theme's destructor runs outside the lock.
    theme_ptr replaced;  // released after the lock
    std::unique_lock guard(lock);
    replaced = std::exchange(themes[uid], std::move(theme));
    names[uid] = std::move(name);
    versions[uid] = version;
}

void lumivex_theme_collection_v1::set_default_theme(theme_ptr theme)
{
    if (!theme) return;
    const std::uint32_t uid = theme->get_uuid();
    std::string name = theme->get_name();
    const auto version = static_cast<std::int32_t>(theme->get_version());
    theme_ptr replaced;  // released after the lock
    std::unique_lock guard(lock);
    replaced = std::exchange(default_theme, std::move(theme));
    names[uid] = std::move(name);
    versions[uid] = version;
}

void lumivex_theme_collection_v1::remove_theme(std::uint32_t uid)
{
    theme_ptr dropped;  // released after the lock, outside the critical section
    {
        std::unique_lock guard(lock);
        if (const auto it = themes.find(uid); it != themes.end()) {
            dropped = std::move(it->second);
            themes.erase(it);
        }
        names.erase(uid);
        versions.erase(uid);
    }
}

std::unordered_map<std::uint32_t, std::string> lumivex_theme_collection_v1::get_theme_names_with_uid() const
{
    std::shared_lock guard(lock);
    return names;
}

std::unordered_map<std::uint32_t, std::int32_t> lumivex_theme_collection_v1::get_theme_uids_with_versions() const
{
    std::shared_lock guard(lock);
    return versions;
}

}  // namespace zt1
