// The store's side of the theme downloads: one client per server address,
// fed with the versions the collection holds.

#include <unordered_map>
#include <utility>

#include "theme/lumivex_vault.h"
#include "theme/lumivex_web_client_v1.h"

namespace zt1 {

namespace {

// Only ever replaced by base + "/manifest.json" before a request.
constexpr const char* default_manifest_name = "ThmLstVx";

}  // namespace

std::shared_ptr<lumivex_web_client_v1> lumivex_vault::current_client()
{
    std::lock_guard lock(*client_lock);
    return download_client;
}

std::shared_ptr<lumivex_web_client_v1> lumivex_vault::init_web_client(const std::string& base_url)
{
    auto made = std::make_shared<lumivex_web_client_v1>();
    made->init(base_url, default_manifest_name, get_lumivex_appdata_folder_path().string());
    std::lock_guard lock(*client_lock);
    std::swap(download_client, made);
    return made;
}

bool lumivex_vault::download_themes(const std::string& base_url, std::function<void()> on_done)
{
    std::shared_ptr<lumivex_web_client_v1> client = current_client();
    if (!client || client->get_base_url() != base_url) {
        // The replaced client stops and joins here, outside the client lock:
        // its completion routine may call back into this store.
        init_web_client(base_url).reset();
        client = current_client();
        client->set_manifest_url(client->get_base_url() + "/manifest.json");
    }
    std::unordered_map<std::uint32_t, int> local_versions;
    for (const auto& [uid, version] : get_theme_collection()->get_theme_uids_with_versions())
        local_versions[uid] = version;
    client->schedule_theme_download(local_versions, true, on_done);
    return client->are_themes_downloading();
}

float lumivex_vault::get_download_percentage()
{
    const auto client = current_client();
    return client ? client->get_download_themes_percentage() : -1.0f;
}

void lumivex_vault::stop_download_themes()
{
    const auto client = current_client();
    if (!client) return;
    client->stop_download();
    client->wait_for_download();
}

int lumivex_vault::get_server_version_of_theme(std::uint32_t uid)
{
    const auto client = current_client();
    return client ? client->get_server_version_of_theme(uid) : 0;
}

}  // namespace zt1
