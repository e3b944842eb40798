#pragma once
// The per-user theme store: one process-wide object owning the theme
// collection that every component and editor shares, with the built-in
// theme from the resources as its default, the themes stored in the user's
// store folder, the import of theme folders and the downloads from the
// theme server.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "theme/lumivex_theme_collection_v1.h"
#include "theme/lumivex_theme_v1.h"

namespace zt1 {

class lumivex_web_client_v1;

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

    // Reads the server's manifest on this thread and starts downloading the
    // themes that are newer there into the store folder; true while a
    // download runs. `on_done` runs on the download thread after a run that
    // was not stopped.
    bool download_themes(const std::string& base_url, std::function<void()> on_done);
    // 0 to 100 while downloading, else -1.
    float get_download_percentage();
    // Stops a run and waits for its thread.
    void stop_download_themes();
    // The version the server's manifest lists, 0 when unknown.
    int get_server_version_of_theme(std::uint32_t uid);

private:
    // Puts a new client for base_url in place; the one it replaces is
    // handed back so that it is destroyed (and its thread joined) outside
    // the client lock.
    std::shared_ptr<lumivex_web_client_v1> init_web_client(const std::string& base_url);
    std::shared_ptr<lumivex_web_client_v1> current_client();

    std::shared_ptr<lumivex_theme_collection_v1> collection;
    std::unique_ptr<std::once_flag> collection_made;
    // Owned by the store alone; operations hold a reference only while they
    // run, so a replacement never destroys a client under a caller's feet.
    std::shared_ptr<lumivex_web_client_v1> download_client;
    std::unique_ptr<std::mutex> client_lock;
};

// The process-wide store, made on the first call.
std::shared_ptr<lumivex_vault> get_lumivex_vault();

}  // namespace zt1
