/*
 * Tests the theme download against a loopback HTTP server that the fixture points the component
 * at, after neutralising any proxy settings from the environment. Each test serves a manifest that
 * maps a uid to its server version, plus theme files under paths derived from the uid. It then
 * either starts a download and waits for it to end, or calls on_themes_downloaded directly. The
 * tests check that an import older than the server's copy is refused and that a newer download
 * replaces the current theme object while holders of the old one keep it unchanged. They also
 * check that a held background stays readable after the swap and that a refresh on the download
 * thread always reaches a whole editor view.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/effect/effect_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/no_proxy_environment.h"
#include "tests/support/wait_until.h"
#include "tests/theme/theme_folder_fixture.h"
#include "theme/lumivex_theme_file_serializer_v1.h"
#include "theme/lumivex_vault.h"

using namespace zt1;
using zt1::test::wait_until;

namespace {

// Builds a serialised theme file whose background bytes are "png" followed by the version digit,
// so tests can tell versions apart by their background.
std::string theme_file(std::uint32_t uid, std::uint32_t version, const std::string& name)
{
    lumivex_theme_v1 theme(name, version, uid);
    theme.set_background_data(std::vector<char>{'p', 'n', 'g', char('0' + version)});
    std::ostringstream out;
    EXPECT_TRUE(lumivex_theme_file_serializer_v1::write_theme_to_stream(theme, out));
    return out.str();
}

// Hex text of the uid with no prefix or suffix; theme_path and the store file names expect eight
// digits here, as in "00001a2b".
std::string hex8(std::uint32_t uid)
{
    return lumivex_theme_file_serializer_v1::unsignedIntToHexWithPrefixAndSuffix(uid, nullptr, nullptr);
}

// "/00/00/1a2b.lvx" for 0x1a2b, as the server lays its files out.
std::string theme_path(std::uint32_t uid)
{
    const std::string h = hex8(uid);
    return "/" + h.substr(0, 2) + "/" + h.substr(2, 2) + "/" + h.substr(4, 4) + ".lvx";
}

class EffectDownload : public zt1::test::effect_fixture {
protected:
    void SetUp() override
    {
        // Done before the base fixture's SetUp, so no proxy from the environment routes requests
        // away from the loopback server.
        zt1::test::neutralise_proxy_environment();
        effect_fixture::SetUp();
        // Every download in these tests goes to the local server.
        component->theme_server_base_url = server.base_url();
    }
    void TearDown() override
    {
        // Stops any download still running, so no download thread outlives the test's component.
        get_lumivex_vault()->stop_download_themes();
        effect_fixture::TearDown();
    }
    void serve(const std::string& path, const std::string& body)
    {
        zt1::test::http_route route;
        route.body = body;
        server.set_route(path, route);
    }
    void serve_manifest(const std::string& json) { serve("/manifest.json", json); }

    // Constructed with the fixture, before SetUp runs, so base_url is valid when SetUp reads it.
    zt1::test::loopback_http_server server;
};

TEST_F(EffectDownload, AnImportOlderThanTheServersCopyIsRefused)
{
    zt1::test::theme_folder dir;
    dir.json(zt1::test::theme_json(R"("uid": "1a2b", "version": 1)"));
    serve_manifest(R"({"00001a2b": 2})");
    component->start_theme_download();
    // The vault reports -1 as the percentage once no download is running; only then is the
    // manifest's version known.
    ASSERT_TRUE(wait_until([] { return get_lumivex_vault()->get_download_percentage() == -1.0f; }));
    ASSERT_EQ(get_lumivex_vault()->get_server_version_of_theme(0x1a2b), 2);

    imported_theme_info info;
    std::string message;
    // Language 0 gives the English text and 1 the German one, both with the server and local
    // versions filled in.
    host->language = 0;
    EXPECT_FALSE(component->import_theme_from_folder(dir.folder(), info, message));
    EXPECT_EQ(message, "Version of theme on server (2) is greater than local version (1). This is not allowed.");
    host->language = 1;
    EXPECT_FALSE(component->import_theme_from_folder(dir.folder(), info, message));
    EXPECT_EQ(
        message,
        "Die Version der Theme auf dem Server (2) ist ist größer als die lokale version (1). Das darf nicht sein.");
    EXPECT_FALSE(component->has_theme(0x1a2b));

    // The same version as the server's is fine.
    zt1::test::theme_folder same;
    same.json(zt1::test::theme_json(R"("uid": "1a2b", "version": 2)"));
    // Only a strictly greater server version is refused; an equal version imports.
    EXPECT_TRUE(component->import_theme_from_folder(same.folder(), info, message)) << message;
}

TEST_F(EffectDownload, ANewerDownloadReplacesTheCurrentThemeObject)
{
    const std::uint32_t uid = 0x5c5c;
    std::filesystem::create_directories(store_folder());
    // A version-1 file in the store folder, loaded and made current before the download starts.
    std::ofstream(store_folder() + "/theme_" + hex8(uid) + ".lvx", std::ios::binary) << theme_file(uid, 1, "old");
    get_lumivex_vault()->fill_theme_collection_from_appdata();
    component->set_theme_by_uid(uid);
    const auto before = component->get_current_theme();
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->get_version(), 1u);

    auto ui = open_editor();
    serve_manifest(R"({")" + hex8(uid) + R"(": 2})");
    serve(theme_path(uid), theme_file(uid, 2, "new"));
    component->start_theme_download();
    // The refresh ran once on this thread already.
    EXPECT_TRUE(ui->take_list_update());
    EXPECT_TRUE(ui->take_display_update());

    // And again on the download thread once the run is over.
    ASSERT_TRUE(wait_until([&] { return component->get_current_theme()->get_version() == 2u; }));
    EXPECT_EQ(component->get_theme_name(), "new");
    // The download swaps in a new object instead of editing the old one in place.
    EXPECT_NE(component->get_current_theme(), before);
    EXPECT_TRUE(wait_until([&] { return ui->take_list_update(); }));
    EXPECT_EQ(before->get_name(), "old") << "a holder keeps the old object unchanged";
}

TEST_F(EffectDownload, TheBackgroundBytesLiveWhileHeldEvenWhenTheThemeIsReplaced)
{
    const std::uint32_t uid = 0x6d6d;
    std::filesystem::create_directories(store_folder());
    std::ofstream(store_folder() + "/theme_" + hex8(uid) + ".lvx", std::ios::binary) << theme_file(uid, 1, "old");
    get_lumivex_vault()->fill_theme_collection_from_appdata();
    component->set_theme_by_uid(uid);
    // Holds the background record of the version-1 theme: four bytes, "png1".
    const theme_background held = component->get_theme_background();
    ASSERT_NE(held.data, nullptr);
    ASSERT_EQ(held.length, 4u);

    // The store gets a newer file and the refresh swaps the theme object.
    std::ofstream(store_folder() + "/theme_" + hex8(uid) + ".lvx", std::ios::binary | std::ios::trunc)
        << theme_file(uid, 2, "new");
    // A view exists before the refresh, so on_themes_downloaded has an editor to refresh.
    component->create_ui();
    component->on_themes_downloaded();
    ASSERT_EQ(component->get_current_theme()->get_version(), 2u);
    // Read after the swap: still the old theme's bytes, alive through the record.
    EXPECT_EQ(std::string(held.data, held.length), "png1");
    EXPECT_EQ(std::string(component->get_theme_background().data, 4), "png2");

    // With no current theme the background is empty: null data and zero length.
    component->set_theme_by_uid(0xdeadbeefu);
    const theme_background none = component->get_theme_background();
    EXPECT_EQ(none.data, nullptr);
    EXPECT_EQ(none.length, 0u);
}

TEST_F(EffectDownload, TheRefreshOnTheDownloadThreadMeetsANewEditorSafely)
{
    // The refresh of a finished download runs on the download thread while
    // the editor's thread may be making a new view: each refresh reaches a
    // whole view, never one half replaced.
    std::atomic<bool> done{false};
    // Refreshes in a tight loop on another thread while this thread creates 2000 views, so the two
    // overlap many times.
    std::thread download([&] {
        while (!done.load()) component->on_themes_downloaded();
    });
    std::shared_ptr<lumivex_ui> last;
    for (int i = 0; i < 2000; ++i) last = component->create_ui();
    done = true;
    download.join();
    // Once the race is over, the component's view is the last one created.
    EXPECT_EQ(component->get_view(), last);
    // A refresh after the race must still reach that view with both a list and a display update.
    component->on_themes_downloaded();
    EXPECT_TRUE(last->take_list_update());
    EXPECT_TRUE(last->take_display_update());
}

}  // namespace
