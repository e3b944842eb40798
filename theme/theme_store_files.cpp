// The theme files of the user's store folder.

#include <exception>
#include <filesystem>
#include <system_error>

#include "theme/lumivex_theme_file_serializer_v1.h"
#include "theme/lumivex_vault.h"
#include "theme/replace_file.h"

namespace zt1 {

// Writes the theme into the store folder as theme_<uid in hex>.lvx. Returns false for a null
// theme, when no folder path is available, when the folder cannot be made, or on any exception;
// otherwise it returns replace_file's result.
bool lumivex_vault::store_theme_in_appdata(std::shared_ptr<const lumivex_theme_v1> theme)
{
    if (!theme) return false;
    try {
        const std::filesystem::path folder = get_lumivex_appdata_folder_path();
        if (folder.empty()) return false;
        std::error_code error;
        // Errors here are ignored; the is_directory check on the next line decides whether to go
        // on.
        std::filesystem::create_directories(folder, error);
        if (!std::filesystem::is_directory(folder, error)) return false;
        // A uid of 0x1a2b gives the name "theme_00001a2b.lvx".
        const std::string name =
            lumivex_theme_file_serializer_v1::unsignedIntToHexWithPrefixAndSuffix(theme->get_uuid(), "theme_", ".lvx");
        return replace_file((folder / name).string(), [&theme](std::ostream& out) {
            return lumivex_theme_file_serializer_v1::write_theme_to_stream(*theme, out);
        });
    } catch (const std::exception&) {
        return false;
    }
}

// Reads every regular file ending exactly in ".lvx" in the store folder into the theme collection.
// Files that fail to read are skipped, and no exception leaves the function.
void lumivex_vault::fill_theme_collection_from_appdata() noexcept
{
    try {
        const std::filesystem::path folder = get_lumivex_appdata_folder_path();
        const std::shared_ptr<lumivex_theme_collection_v1> themes = get_theme_collection();
        // Does nothing without a folder path or a collection to fill.
        if (folder.empty() || !themes) return;
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) return;
        // The error_code overload means a folder that cannot be opened returns quietly instead of
        // throwing.
        std::filesystem::directory_iterator entries(folder, error);
        if (error) return;
        for (const std::filesystem::directory_entry& entry : entries) {
            // Exactly ".lvx": temporary and foreign files are left alone.
            if (entry.path().extension() != ".lvx") continue;
            if (!entry.is_regular_file(error)) continue;
            // Each file reads into a fresh theme, and only a read that succeeds is added, so a
            // failed read never puts partial data into the collection.
            auto theme = std::make_shared<lumivex_theme_v1>();
            if (lumivex_theme_file_serializer_v1::read_theme_from_file(*theme, entry.path().string()))
                themes->add_or_replace_theme(std::move(theme));
        }
    } catch (...) {
        // A folder that vanishes or cannot be listed mid-way reads as far as it got.
    }
}

}  // namespace zt1
