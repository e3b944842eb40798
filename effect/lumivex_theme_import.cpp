// Importing a theme folder from the editor.
#include "effect/lumivex.h"

#include <cstdint>
#include <exception>

#include "framework/localize.h"
#include "theme/lumivex_vault.h"

namespace zt1 {

namespace {

// The text of the wanted language, chosen by localize itself; the texts are
// never parsed, so braces in names and paths stay as they are.
std::string in_language(int language, const std::string& english, const std::string& german)
{
    return localize(language, "{en:0}{de:1}") == "1" ? german : english;
}

}  // namespace

bool lumivex::import_theme_from_folder(std::string folder, imported_theme_info& info, std::string& message)
{
    const auto attached = get_host();
    if (!attached) return false;
    const int language = attached->get_language();

    std::string english_error, german_error;
    std::shared_ptr<lumivex_theme_v1> imported;
    try {
        imported = lumivex_vault::import_theme_from_folder(folder, english_error, german_error);
    } catch (...) {
        message = localize(language, "{en:Unexpected error.}{de:Unerwarteter Fehler.}");
        return false;
    }
    message = in_language(language, english_error, german_error);
    if (!imported) return false;

    const auto vault = get_lumivex_vault();
    const std::int64_t server_version = vault->get_server_version_of_theme(imported->get_uuid());
    const std::int64_t local_version = imported->get_version();
    if (local_version < server_version) {
        message =
            localize_inserting(language,
                               "{en:Version of theme on server ({1}) is greater than local version ({2}). This is not "
                               "allowed.}{de:Die Version der Theme auf dem Server ({1}) ist ist größer als die lokale "
                               "version ({2}). Das darf nicht sein.}",
                               {std::to_string(server_version), std::to_string(local_version)});
        return false;
    }

    // Stored first: a theme that is not in the store is not imported, and the
    // collection keeps what it had.
    if (!lumivex_vault::store_theme_in_appdata(imported)) {
        message = localize(language,
                           "{en:The theme could not be saved in the theme folder.}"
                           "{de:Die Theme konnte nicht im Theme-Ordner gespeichert werden.}");
        return false;
    }
    vault->get_theme_collection()->add_or_replace_theme(imported);

    info.name = imported->get_name();
    info.uid = imported->get_uuid();
    return true;
}

}  // namespace zt1
