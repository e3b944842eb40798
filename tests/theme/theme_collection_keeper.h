#pragma once
// The store's theme collection lives as long as the process: what a test
// adds, replaces or removes there, the next test of the program would meet.
// This object takes note of the collection when made and puts it back as it
// was when it goes, through the collection's own add and remove.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "theme/lumivex_theme_collection_v1.h"
#include "theme/lumivex_vault.h"

namespace zt1::test {

class theme_collection_keeper {
public:
    theme_collection_keeper() : collection(get_lumivex_vault()->get_theme_collection())
    {
        default_theme = collection->get_default_theme();
        for (const auto& [uid, name] : collection->get_theme_names_with_uid())
            kept[uid] = collection->get_theme_by_uid(uid);
    }
    ~theme_collection_keeper()
    {
        for (const auto& [uid, name] : collection->get_theme_names_with_uid())
            if (kept.find(uid) == kept.end()) collection->remove_theme(uid);
        for (const auto& [uid, theme] : kept)
            if (theme && collection->get_theme_by_uid(uid) != theme) collection->add_or_replace_theme(theme);
        if (collection->get_default_theme() != default_theme) collection->set_default_theme(default_theme);
    }
    theme_collection_keeper(const theme_collection_keeper&) = delete;
    theme_collection_keeper& operator=(const theme_collection_keeper&) = delete;

private:
    std::shared_ptr<lumivex_theme_collection_v1> collection;
    lumivex_theme_collection_v1::theme_ptr default_theme;
    std::unordered_map<std::uint32_t, lumivex_theme_collection_v1::theme_ptr> kept;
};

}  // namespace zt1::test
