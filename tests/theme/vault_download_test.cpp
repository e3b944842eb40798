// The store's download operations: the collection's versions decide what is
// fetched, the files land in the store folder, one client per server.

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "tests/theme/download_fixture.h"
#include "tests/theme/theme_folder_fixture.h"
#include "theme/lumivex_vault.h"

using namespace zt1;
using namespace zt1::test;

namespace {

// Adds an appdata folder to the download fixture and creates its store folder before each test, so
// that runs always have a folder to write into.
class VaultDownload : public download_test {
protected:
    void SetUp() override
    {
        download_test::SetUp();
        fs::create_directories(appdata.store());
    }
    fs::path store() const { return appdata.store(); }
    bool wait_idle(lumivex_vault& vault)
    {
        // -1 is the percentage the vault reports when no run is in progress, so reaching it means
        // the run has ended.
        return wait_until([&] { return vault.get_download_percentage() == -1.0f; });
    }

    appdata_folder appdata;
};

}  // namespace

TEST_F(VaultDownload, DownloadsWhatIsNewerThanTheCollectionIntoTheStore)
{
    auto vault = std::make_shared<lumivex_vault>();
    EXPECT_EQ(vault->get_download_percentage(), -1.0f);
    // Before any manifest is read, every uid has server version 0.
    EXPECT_EQ(vault->get_server_version_of_theme(0xa1b2), 0);
    vault->stop_download_themes();  // no client: nothing to do

    write_file(store() / final_name(0xa1b2), theme_file_bytes(0xa1b2, 1, "old"));
    vault->fill_theme_collection_from_appdata();
    const auto builtin = vault->get_theme_collection()->get_default_theme();
    ASSERT_TRUE(builtin) << "the built-in theme is part of the local versions";
    // The manifest lists the built-in uid 1 at its local version. It therefore counts as current
    // and is never fetched, which the zero request count for its path confirms.
    const std::string builtin_member = "\"00000001\": " + std::to_string(builtin->get_version());

    serve_manifest("{" + builtin_member + R"(, "0000a1b2": 2, "0000c3d4": 1})");
    serve_theme(0xa1b2, theme_file_bytes(0xa1b2, 2, "new"));
    serve_theme(0xc3d4, theme_file_bytes(0xc3d4, 1, "added"));

    std::promise<void> done;
    // What the component does when a run ends: read the store again.
    ASSERT_TRUE(vault->download_themes(server.base_url(), [&] {
        vault->fill_theme_collection_from_appdata();
        done.set_value();
    }));
    // Right after a true return a run is under way, so the percentage has left -1.
    EXPECT_GE(vault->get_download_percentage(), 0.0f);
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    ASSERT_TRUE(wait_idle(*vault));
    vault->stop_download_themes();

    const auto collection = vault->get_theme_collection();
    ASSERT_TRUE(collection->get_theme_by_uid(0xa1b2));
    EXPECT_EQ(collection->get_theme_by_uid(0xa1b2)->get_name(), "new");
    ASSERT_TRUE(collection->get_theme_by_uid(0xc3d4));
    EXPECT_EQ(collection->get_theme_by_uid(0xc3d4)->get_version(), 1u);
    EXPECT_EQ(vault->get_server_version_of_theme(0xa1b2), 2);
    // Only final names remain: the old a1b2 file was replaced in place and c3d4 was added.
    EXPECT_EQ(folder_entries(store()), (std::vector<std::string>{final_name(0xa1b2), final_name(0xc3d4)}));
    EXPECT_EQ(requests_of("/00/00/0001.lvx"), 0u);
    EXPECT_EQ(server.request_log().front(), "/manifest.json");

    // Everything is current now: the manifest is read, nothing is fetched.
    const std::size_t before = server.request_count();
    // With every theme current, download_themes returns false and never calls the routine. The
    // only new request is for the manifest.
    EXPECT_FALSE(vault->download_themes(server.base_url(), [] { ADD_FAILURE() << "no run"; }));
    EXPECT_EQ(server.request_count(), before + 1);
}

TEST_F(VaultDownload, AnotherServerAddressReplacesTheClientAndStopsItsRun)
{
    lumivex_vault vault;
    loopback_http_server other;
    http_route manifest;
    manifest.body = R"({"0000a1b2": 7})";
    other.set_route("/manifest.json", manifest);
    http_route held;
    held.body = theme_file_bytes(0xa1b2, 7);
    held.hold = true;
    // The held route keeps the file transfer open, so the run stays in progress with the
    // percentage at 0.
    other.set_route("/00/00/a1b2.lvx", held);
    ASSERT_TRUE(vault.download_themes(other.base_url(), [] { ADD_FAILURE() << "stopped runs call nothing"; }));
    EXPECT_EQ(vault.get_server_version_of_theme(0xa1b2), 7);
    // Two requests means the manifest and then the theme file.
    ASSERT_TRUE(other.wait_for_requests(2, std::chrono::seconds(10)));
    EXPECT_EQ(vault.get_download_percentage(), 0.0f);

    // The running client is stopped, joined and replaced.
    serve_manifest(R"({"0000a1b2": 3})");
    std::promise<void> done;
    ::testing::internal::CaptureStderr();
    // A different address replaces the client. The old client's held transfer is aborted, which
    // prints the first stderr line. The new server has no theme route, which prints the second.
    ASSERT_TRUE(vault.download_themes(server.base_url(), [&] { done.set_value(); }));
    EXPECT_EQ(vault.get_server_version_of_theme(0xa1b2), 3);
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    ASSERT_TRUE(wait_idle(vault));
    vault.stop_download_themes();
    // The held transfer was aborted; this server has no file for the theme.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "curl_easy_perform() failed: Operation was aborted by an application callback\n"
              "curl_easy_perform() failed: HTTP response code said error\n");
    EXPECT_EQ(server.request_log(), (std::vector<std::string>{"/manifest.json", "/00/00/a1b2.lvx"}));
    EXPECT_EQ(other.request_count(), 2u);
    // Neither server left a file: the aborted transfer was dropped and the failed one produced
    // nothing.
    EXPECT_TRUE(folder_entries(store()).empty());
}

TEST_F(VaultDownload, AStopEndsTheRunWithoutTheRoutine)
{
    lumivex_vault vault;
    serve_manifest(R"({"0000a1b2": 3})");
    http_route trickle;
    trickle.body = theme_file_bytes(0xa1b2, 3);
    // The body goes out 16384 bytes at a time, which keeps the transfer running long enough for
    // the stop to land inside it.
    trickle.trickle_bytes = 16384;
    server.set_route("/00/00/a1b2.lvx", trickle);
    write_file(store() / final_name(0xa1b2), theme_file_bytes(0xa1b2, 1, "stored"));
    vault.fill_theme_collection_from_appdata();

    ASSERT_TRUE(vault.download_themes(server.base_url(), [] { ADD_FAILURE() << "stopped runs call nothing"; }));
    ASSERT_TRUE(server.wait_for_requests(2, std::chrono::seconds(10)));
    vault.stop_download_themes();
    EXPECT_EQ(vault.get_download_percentage(), -1.0f);
    // The stop leaves the stored version-1 file unchanged and removes any partly written file.
    EXPECT_TRUE(same_bytes(read_file(store() / final_name(0xa1b2)), theme_file_bytes(0xa1b2, 1, "stored")));
    EXPECT_EQ(folder_entries(store()), std::vector<std::string>{final_name(0xa1b2)});
}

TEST_F(VaultDownload, ARoutineThatHoldsTheStoreDoesNotKeepItAlive)
{
    serve_manifest(R"({"0000a1b2": 1})");
    serve_theme(0xa1b2, theme_file_bytes(0xa1b2, 1));
    auto vault = std::make_shared<lumivex_vault>();
    std::weak_ptr<lumivex_vault> watch = vault;
    std::atomic<bool> called{false};
    // The routine holds a shared_ptr to the vault while the run holds the routine. The expiry
    // check below shows that this cycle is broken when the run ends.
    ASSERT_TRUE(vault->download_themes(server.base_url(), [&called, vault] {
        vault->fill_theme_collection_from_appdata();
        called = true;
    }));
    // After this reset, only the routine still owns the vault.
    vault.reset();
    // The run drops its routine, the routine the store, the store its client.
    EXPECT_TRUE(wait_until([&] { return watch.expired(); }));
    EXPECT_TRUE(called);
    EXPECT_TRUE(fs::exists(store() / final_name(0xa1b2)));
}

TEST_F(VaultDownload, WithoutAStoreFolderNothingIsDownloaded)
{
    scoped_temp_folder cwd;
    const fs::path previous = fs::current_path();
    fs::current_path(cwd.path());
    unsetenv("APPDATA");
    unsetenv("XDG_DATA_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("HOME");
    lumivex_vault vault;
    ASSERT_TRUE(lumivex_vault::get_lumivex_appdata_folder_path().empty());
    serve_manifest(R"({"0000a1b2": 1})");
    serve_theme(0xa1b2, theme_file_bytes(0xa1b2, 1));
    // Without a store folder download_themes still reads the manifest, so the server version
    // becomes known. It then returns false, requests no theme file and writes nothing into the
    // current folder.
    EXPECT_FALSE(vault.download_themes(server.base_url(), {}));
    EXPECT_EQ(vault.get_server_version_of_theme(0xa1b2), 1);
    EXPECT_EQ(server.request_log(), std::vector<std::string>{"/manifest.json"});
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd.path()), {}), 0) << "wrote into the current folder";
    // The working folder and HOME are put back for later tests.
    fs::current_path(previous);
    if (!home.empty()) setenv("HOME", home.c_str(), 1);
}
