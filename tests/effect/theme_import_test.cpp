/*
 * Tests importing a theme from a folder holding a theme.json. A good import adds the theme to the
 * collection and writes its file to the store folder without selecting it. Every refusal comes
 * back as a message in the host's language, a theme that cannot be saved counts as not imported,
 * and a component without a host refuses without touching the message. The fixture's import helper
 * resets message and info before each call, so leftovers from an earlier call cannot pass a check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/effect/effect_fixture.h"
#include "tests/theme/theme_folder_fixture.h"
#include "theme/lumivex_vault.h"

using namespace zt1;

namespace {

class EffectImport : public zt1::test::effect_fixture {
protected:
    bool import(const std::string& folder, int language)
    {
        // The host's language picks the message text: 0 for English, 1 for German.
        host->language = language;
        message = "untouched";
        info = {};
        return component->import_theme_from_folder(folder, info, message);
    }
    bool stored(std::uint32_t uid)
    {
        // Asks the collection directly rather than the component, so a theme left only in the
        // component's view of things does not count.
        return get_lumivex_vault()->get_theme_collection()->get_theme_by_uid(uid) != nullptr;
    }

    imported_theme_info info;
    std::string message;
};

TEST_F(EffectImport, AddsAndStoresTheThemeWithoutSelectingIt)
{
    zt1::test::theme_folder dir;
    dir.json(zt1::test::theme_json());
    const std::uint32_t before = component->get_theme_uid();
    ASSERT_TRUE(import(dir.folder(), 0)) << message;
    // A successful import leaves the message empty.
    EXPECT_EQ(message, "");
    EXPECT_EQ(info.name, "Warm");
    EXPECT_EQ(info.uid, 0x1a2bu);
    EXPECT_TRUE(component->has_theme(0x1a2bu));
    // The stored file name carries the uid in eight hex digits.
    EXPECT_TRUE(std::filesystem::exists(store_folder() + "/theme_00001a2b.lvx"));
    // Importing does not change the current theme; only set_theme_by_uid does.
    EXPECT_EQ(component->get_theme_uid(), before);
    component->set_theme_by_uid(info.uid);
    EXPECT_EQ(component->get_theme_name(), "Warm");
}

TEST_F(EffectImport, EveryRefusalComesBackInTheHostsLanguage)
{
    zt1::test::theme_folder missing_json;
    zt1::test::theme_folder no_name;
    no_name.json(R"({"version": 1, "luts": []})");
    zt1::test::theme_folder bad_lut;
    // A lut line with a non-number in it gives the generic error text in both languages.
    bad_lut.write("a.cube", "LUT_3D_SIZE 2\n0 x 0\n");
    bad_lut.json(zt1::test::theme_json());
    // Braces in a path, even unbalanced ones, must reach the user as they are.
    zt1::test::theme_folder parent;
    // The path's braces must come back unchanged inside the message.
    const std::string braced = parent.folder() + "/look}{de:x";
    std::filesystem::create_directories(braced);

    struct row {
        std::string folder;
        std::string english, german;
    } rows[] = {
        {missing_json.folder(), "Failed to open or read file '" + missing_json.folder() + "/theme.json'",
         "Fehler beim Öffnen oder beim Lesen der Datei '" + missing_json.folder() + "/theme.json'"},
        {no_name.folder(), "Need to specify theme name (\"name\": \"myname\") in theme.json root.",
         "Der Name der Theme muss als \"name\": \"myname\" in der Datei theme.json in der obersten JSON-Ebene stehen."},
        {bad_lut.folder(), "Unexpected error.", "Unerwarteter Fehler."},
        {braced, "Failed to open or read file '" + braced + "/theme.json'",
         "Fehler beim Öffnen oder beim Lesen der Datei '" + braced + "/theme.json'"},
    };
    for (const row& r : rows) {
        EXPECT_FALSE(import(r.folder, 0));
        EXPECT_EQ(message, r.english);
        EXPECT_FALSE(import(r.folder, 1));
        EXPECT_EQ(message, r.german);
        // A refused import leaves info as the helper reset it, uid 0.
        EXPECT_EQ(info.uid, 0u);
    }
}

TEST_F(EffectImport, AFailedStoreIsAFailedImport)
{
    zt1::test::theme_folder dir;
    dir.json(zt1::test::theme_json());
    // The store folder's place is taken by a file, so nothing can be written there.
    std::filesystem::create_directories(appdata / "Zentaro");
    // Writes a regular file at the store folder's path.
    std::ofstream(store_folder()) << "not a folder";
    EXPECT_FALSE(import(dir.folder(), 0));
    EXPECT_EQ(message, "The theme could not be saved in the theme folder.");
    EXPECT_FALSE(import(dir.folder(), 1));
    EXPECT_EQ(message, "Die Theme konnte nicht im Theme-Ordner gespeichert werden.");
    EXPECT_FALSE(stored(0x1a2bu)) << "a theme that is not stored is not imported";
}

TEST(EffectImportDetached, NeedsAHost)
{
    // No host is attached: the import returns false before writing any message.
    std::shared_ptr<lumivex> component(create_ccomponent());
    imported_theme_info info;
    std::string message = "untouched";
    EXPECT_FALSE(component->import_theme_from_folder("/nowhere", info, message));
    EXPECT_EQ(message, "untouched");
}

}  // namespace
