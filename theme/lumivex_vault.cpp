/*
 * Builds and hands out the process-wide theme store. The shared collection is made lazily under a
 * once-flag, with the theme parsed from a module resource as its default. The store-folder path
 * and a local timestamp come from the host utilities. Moves hand over the collection, flag, client
 * and lock, then give the source a fresh flag and mutex so that it can still be used.
 */
#include "theme/lumivex_vault.h"

#include <ctime>

#include "framework/get_utils.h"
#include "theme/lumivex_theme_file_serializer_v1.h"
#include "theme/lumivex_web_client_v1.h"

namespace zt1 {

namespace {

// Resource name of the built-in theme that becomes the collection's default.
constexpr const char* builtin_theme_resource = "theme_00000001.lvx";

}  // namespace

lumivex_vault::lumivex_vault()
    : collection_made(std::make_unique<std::once_flag>()), client_lock(std::make_unique<std::mutex>())
{}

lumivex_vault::~lumivex_vault() = default;

// A moved-from store starts over: no collection and a fresh first-use flag.
lumivex_vault::lumivex_vault(lumivex_vault&& other) noexcept
    : collection(std::move(other.collection))
    , collection_made(std::move(other.collection_made))
    , download_client(std::move(other.download_client))
    , client_lock(std::move(other.client_lock))
{
    // Without a fresh flag and mutex, the moved-from store would dereference null in
    // get_theme_collection or current_client.
    other.collection_made = std::make_unique<std::once_flag>();
    other.client_lock = std::make_unique<std::mutex>();
}

lumivex_vault& lumivex_vault::operator=(lumivex_vault&& other) noexcept
{
    if (this != &other) {
        collection = std::move(other.collection);
        collection_made = std::move(other.collection_made);
        other.collection_made = std::make_unique<std::once_flag>();
        // The client held here is destroyed: its run is stopped and joined.
        download_client = std::move(other.download_client);
        client_lock = std::move(other.client_lock);
        other.client_lock = std::make_unique<std::mutex>();
    }
    return *this;
}

std::shared_ptr<lumivex_theme_collection_v1> lumivex_vault::get_theme_collection()
{
    // Two host threads may ask first at the same time.
    std::call_once(*collection_made, [this] {
        auto made = std::make_shared<lumivex_theme_collection_v1>();
        // A missing resource gives a null default theme. The collection is still made, and the
        // once-flag does not run the lambda again unless it throws.
        made->set_default_theme(import_theme_from_resources(builtin_theme_resource));
        collection = std::move(made);
    });
    return collection;
}

std::shared_ptr<lumivex_theme_v1> lumivex_vault::import_theme_from_resources(std::string name)
{
    auto theme = std::make_shared<lumivex_theme_v1>();
    std::vector<std::uint8_t> bytes;
    if (!get_utils()->load_resource(name, bytes)) return nullptr;
    // The resource holds a theme file from its first byte. On a failed read, the allocated theme
    // is discarded and null is returned.
    if (!lumivex_theme_file_serializer_v1::read_theme_from_vector(*theme, bytes, 0)) return nullptr;
    return theme;
}

std::string lumivex_vault::get_current_timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[64] = {};
    // The reentrant forms: imports may run on several threads.
    if (localtime_r(&now, &local) == nullptr || asctime_r(&local, text) == nullptr) return {};
    std::string result(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
    return result;
}

std::filesystem::path lumivex_vault::get_lumivex_appdata_folder_path()
{
    const std::string appdata = get_utils()->get_appdata_folder();
    if (appdata.empty()) return {};  // never a relative "Lumivex" in the host's current folder
    return std::filesystem::path(appdata) / "Lumivex";
}

std::shared_ptr<lumivex_vault> get_lumivex_vault()
{
    // A function-local static is made once, with thread-safe initialisation, on the first call and
    // is then shared by every caller.
    static const std::shared_ptr<lumivex_vault> vault = std::make_shared<lumivex_vault>();
    return vault;
}

}  // namespace zt1
