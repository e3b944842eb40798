#pragma once
// The per-user theme store: one process-wide object owning the theme
// collection that every component and editor shares, with the built-in
// theme from the resources as its default, the themes stored in the user's
// store folder, and the import of theme folders.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "theme/lumivex_theme_collection_v1.h"
#include "theme/lumivex_theme_v1.h"

namespace zt1 {

class lumivex_vault {
public:
    lumivex_vault();
    ~lumivex_vault();
    lumivex_vault(lumivex_vault&& other) noexcept;
    lumivex_vault& operator=(lumivex_vault&& other) noexcept;
    lumivex_vault(const lumivex_vault&) = delete;
    lumivex_vault& operator=(const lumivex_vault&) = delete;

    // Made on first use, safely from any thread, with the built-in theme as
    // its default theme.
    std::shared_ptr<lumivex_theme_collection_v1> get_theme_collection();

    // A theme file carried as a module resource; empty when missing or unreadable.
    static std::shared_ptr<lumivex_theme_v1> import_theme_from_resources(std::string name);

    // Writes "theme_" + uid hex8 + ".lvx" into the store folder through a
    // temporary file; true when the complete file is in place.
    static bool store_theme_in_appdata(std::shared_ptr<const lumivex_theme_v1> theme);

    // Adds or replaces every readable ".lvx" file of the store folder in the
    // collection. Never throws (it runs on host and download threads).
    void fill_theme_collection_from_appdata() noexcept;

    // ctime text of the local time without its line end (24 characters).
    static std::string get_current_timestamp();

    // The maker's app-data folder joined with "Lumivex"; empty when the
    // platform has no app-data folder, which means no store at all.
    static std::filesystem::path get_lumivex_appdata_folder_path();

    // A theme folder with theme.json, LUT files and a background picture
    // turned into a theme; on refusal an empty pointer and both texts set.
    // Exceptions of the LUT readers pass through.
    static std::shared_ptr<lumivex_theme_v1> import_theme_from_folder(std::string folder, std::string& english_error,
                                                                      std::string& german_error);

private:
    std::shared_ptr<lumivex_theme_collection_v1> collection;
    std::unique_ptr<std::once_flag> collection_made;
};

// The process-wide store, made on the first call.
std::shared_ptr<lumivex_vault> get_lumivex_vault();

}  // namespace zt1
