#pragma once
// The process's set of themes by uid plus one default theme. Themes are
// handed out as shared pointers to const, so a holder keeps its theme alive
// and unchanged after the collection drops or replaces it.

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "theme/lumivex_theme_v1.h"

namespace zt1 {

class lumivex_theme_collection_v1 {
public:
    using theme_ptr = std::shared_ptr<const lumivex_theme_v1>;

    lumivex_theme_collection_v1();
    ~lumivex_theme_collection_v1();

    // The theme of that uid, else the default theme when it carries the uid, else empty.
    theme_ptr get_theme_by_uid(std::uint32_t uid);
    theme_ptr get_default_theme();

    // Empty pointers change nothing.
    void add_or_replace_theme(theme_ptr theme);
    void set_default_theme(theme_ptr theme);
    // Drops the uid from all three maps; the default theme itself stays.
    void remove_theme(std::uint32_t uid);

    std::unordered_map<std::uint32_t, std::string> get_theme_names_with_uid() const;
    std::unordered_map<std::uint32_t, std::int32_t> get_theme_uids_with_versions() const;

private:
    std::unordered_map<std::uint32_t, theme_ptr> themes;
    std::unordered_map<std::uint32_t, std::string> names;
    std::unordered_map<std::uint32_t, std::int32_t> versions;
    theme_ptr default_theme;
    mutable std::shared_mutex lock;
};

}  // namespace zt1
