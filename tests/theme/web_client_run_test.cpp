// Download runs: files in the store folder, progress, the completion
// routine, failed and refused themes, stops and repeated runs.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>

#include "tests/theme/download_fixture.h"
#include "tests/theme/theme_test_tables.h"

using namespace zt1;
using namespace zt1::test;

namespace {

using clock_type = std::chrono::steady_clock;

// Adds a wait for the client to become idle. The tests still call wait_for_download afterwards to
// join the download thread before checking files.
class WebClientRun : public download_test {
protected:
    bool wait_idle(lumivex_web_client_v1& client)
    {
        return wait_until([&] { return !client.are_themes_downloading(); });
    }
};

}  // namespace

TEST_F(WebClientRun, FullRunStoresTheServedFilesAndCallsTheRoutineOnceAfterThePause)
{
    const std::string first = theme_file_bytes(0xa1b2, 3, "first");
    const std::string second = theme_file_bytes(0x12345678, 2, "second");
    serve_manifest(R"({"0000a1b2": 3, "12345678": 2})");
    http_route held;
    held.body = first;
    held.hold = true;
    // The held first file keeps the run open until the test releases it, so the state during a run
    // can be checked.
    server.set_route("/00/00/a1b2.lvx", held);
    serve_theme(0x12345678, second);
    // An older copy of the first theme is replaced.
    write_file(folder / final_name(0xa1b2), theme_file_bytes(0xa1b2, 1, "first"));

    // The store subfolder does not exist yet; the run has to create it.
    auto client = make_client(folder / "store");  // made by the run
    EXPECT_EQ(client->get_download_themes_percentage(), -1.0f);

    std::atomic<int> calls{0};
    std::promise<std::pair<std::thread::id, clock_type::time_point>> called;
    const auto started = clock_type::now();
    // The local version 1 for a1b2 is older than the server's 3, and 12345678 is unknown, so both
    // files are fetched.
    ASSERT_TRUE(client->schedule_theme_download({{0xa1b2, 1}}, true, [&] {
        // Only the first call sets the promise; calls counts every call, so a second call would
        // show up below.
        if (calls++ == 0) called.set_value({std::this_thread::get_id(), clock_type::now()});
    }));
    EXPECT_TRUE(client->are_themes_downloading());
    EXPECT_EQ(client->get_download_themes_percentage(), 0.0f);

    // Two requests are the manifest and the first theme file. The second file waits behind the
    // held first one until the release.
    ASSERT_TRUE(server.wait_for_requests(2, std::chrono::seconds(10)));
    server.release();
    auto future = called.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto [thread, when] = future.get();
    // The routine runs on the download thread, not on the caller's.
    EXPECT_NE(thread, std::this_thread::get_id());
    // At least 500 milliseconds pass between scheduling and the routine, which is the pause the
    // run keeps before calling it.
    EXPECT_GE(when - started, std::chrono::milliseconds(500));

    ASSERT_TRUE(wait_idle(*client));
    client->wait_for_download();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(client->get_download_themes_percentage(), -1.0f);
    EXPECT_TRUE(same_bytes(read_file(folder / "store" / final_name(0xa1b2)), first));
    EXPECT_TRUE(same_bytes(read_file(folder / "store" / final_name(0x12345678)), second));
    // No temporary file stays behind.
    EXPECT_EQ(folder_entries(folder / "store"), (std::vector<std::string>{final_name(0xa1b2), final_name(0x12345678)}));
    const auto log = server.request_log();
    EXPECT_EQ(log.front(), "/manifest.json");
    EXPECT_NE(std::find(log.begin(), log.end(), "/00/00/a1b2.lvx"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "/12/34/5678.lvx"), log.end());
}

TEST_F(WebClientRun, AMissingThemeLeavesNoFileAndTheProgressStillReaches100)
{
    serve_manifest(R"({"0000a1b2": 3, "0000b2c3": 1})");
    serve_theme(0xb2c3, theme_file_bytes(0xb2c3, 1));
    auto client = make_client();
    std::promise<float> progress_in_routine;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(client->schedule_theme_download(
        {}, true, [&] { progress_in_routine.set_value(client->get_download_themes_percentage()); }));
    auto future = progress_in_routine.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The a1b2 file is missing on the server, yet it counts as done: with two themes, each
    // finished theme adds 50, so the progress reaches 100.
    EXPECT_EQ(future.get(), 100.0f);
    ASSERT_TRUE(wait_idle(*client));
    client->wait_for_download();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "curl_easy_perform() failed: HTTP response code said error\n");
    // The failed theme leaves no file, temporary or final.
    EXPECT_EQ(folder_entries(folder), std::vector<std::string>{final_name(0xb2c3)});
}

TEST_F(WebClientRun, AFileThatIsNotTheRequestedThemeLeavesTheStoredThemeUntouched)
{
    const std::string stored = theme_file_bytes(0xa1b2, 1, "stored");
    const std::string full = theme_file_bytes(0xa1b2, 3);
    struct served {
        const char* what;
        std::string body;
    };
    std::ostringstream not_finite;
    // The first unusable theme has a table full of NaN. Once serialized, it is a well-formed file
    // that the client must still refuse.
    ASSERT_TRUE(
        lumivex_theme_file_serializer_v1::write_theme_to_stream(*unusable_themes(0xa1b2).front().theme, not_finite));
    const std::vector<served> cases = {
        {"an HTML page with status 200", "<html><body>Service temporarily unavailable</body></html>"},
        {"a theme file cut short", full.substr(0, full.size() - 1)},
        {"the theme of another uid", theme_file_bytes(0xb2c3, 3)},
        {"nothing", ""},
        {"the theme with a table of NaN", not_finite.str()},
    };
    for (const auto& c : cases) {
        // The stored file is written again for each case, so each case starts from the same stored
        // version-1 file.
        write_file(folder / final_name(0xa1b2), stored);
        serve_manifest(R"({"0000a1b2": 3})");
        serve_theme(0xa1b2, c.body);
        auto client = make_client();
        ASSERT_TRUE(client->schedule_theme_download({{0xa1b2, 1}}, true, {})) << c.what;
        ASSERT_TRUE(wait_idle(*client));
        client->wait_for_download();
        // Whatever arrived, the stored file stays byte for byte and no temporary file remains.
        EXPECT_TRUE(same_bytes(read_file(folder / final_name(0xa1b2)), stored)) << c.what;
        EXPECT_EQ(folder_entries(folder), std::vector<std::string>{final_name(0xa1b2)}) << c.what;
    }
}

TEST_F(WebClientRun, AStoredFileNotOlderThanTheDownloadIsKept)
{
    const std::string stored = theme_file_bytes(0xa1b2, 1, "stored");
    write_file(folder / final_name(0xa1b2), stored);
    // The stored file's time is an hour ahead, so it is not older than the download and must not
    // be replaced.
    fs::last_write_time(folder / final_name(0xa1b2), fs::file_time_type::clock::now() + std::chrono::hours(1));
    serve_manifest(R"({"0000a1b2": 3})");
    serve_theme(0xa1b2, theme_file_bytes(0xa1b2, 3));
    auto client = make_client();
    ASSERT_TRUE(client->schedule_theme_download({{0xa1b2, 1}}, true, {}));
    ASSERT_TRUE(wait_idle(*client));
    client->wait_for_download();
    EXPECT_TRUE(same_bytes(read_file(folder / final_name(0xa1b2)), stored));
    EXPECT_EQ(folder_entries(folder), std::vector<std::string>{final_name(0xa1b2)});
}

TEST_F(WebClientRun, AThemeOverTheSizeLimitIsRefused)
{
    serve_manifest(R"({"0000a1b2": 3})");
    serve_theme(0xa1b2, theme_file_bytes(0xa1b2, 3));
    auto client = make_client();
    auto limits = test_limits();
    // 100000 bytes is below the size of the served theme file, so libcurl stops the transfer with
    // its size error.
    limits.max_theme_bytes = 100000;
    client->set_transfer_limits(limits);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(client->schedule_theme_download({}, true, {}));
    ASSERT_TRUE(wait_idle(*client));
    client->wait_for_download();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "curl_easy_perform() failed: Maximum file size exceeded\n");
    // A refused file leaves nothing in the folder, not even a temporary file.
    EXPECT_TRUE(folder_entries(folder).empty());
}

TEST_F(WebClientRun, AStopDuringATransferKeepsTheStoredFileAndSkipsTheRoutine)
{
    const std::uint32_t uids[] = {0xa1b2, 0xb2c3};
    serve_manifest(R"({"0000a1b2": 3, "0000b2c3": 3})");
    for (std::uint32_t uid : uids) {
        write_file(folder / final_name(uid), theme_file_bytes(uid, 1, "stored"));
        http_route trickle;
        trickle.body = theme_file_bytes(uid, 3);
        trickle.trickle_bytes = 16384;
        trickle.trickle_pause = std::chrono::milliseconds(20);  // about half a second for the whole file
        server.set_route(theme_route_path(uid), trickle);
    }

    auto client = make_client();
    auto routine_alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = routine_alive;
    std::atomic<int> calls{0};
    ASSERT_TRUE(
        client->schedule_theme_download({{0xa1b2, 1}, {0xb2c3, 1}}, true, [&calls, keep = routine_alive] { ++calls; }));
    routine_alive.reset();
    ASSERT_TRUE(server.wait_for_requests(2, std::chrono::seconds(10)));
    // The temporary file is there beside the two stored ones.
    ASSERT_TRUE(wait_until([&] { return folder_entries(folder).size() == 3; }));

    // The stop ends the run after the current transfer. The routine is not called, and the
    // progress returns to -1.
    client->stop_download();
    client->wait_for_download();
    EXPECT_FALSE(client->are_themes_downloading());
    EXPECT_EQ(client->get_download_themes_percentage(), -1.0f);
    EXPECT_EQ(calls.load(), 0);
    // The routine is not kept after a stopped run.
    EXPECT_TRUE(watch.expired());
    for (std::uint32_t uid : uids)
        EXPECT_TRUE(same_bytes(read_file(folder / final_name(uid)), theme_file_bytes(uid, 1, "stored")));
    EXPECT_EQ(folder_entries(folder), (std::vector<std::string>{final_name(0xa1b2), final_name(0xb2c3)}));
    // Only the manifest and one theme file were requested, so the second theme was never begun.
    ASSERT_EQ(server.request_count(), 2u) << "the run ends after the current transfer";

    // The interrupted theme counts as done; the other one is still queued
    // and the next run takes it.
    const std::uint32_t stopped = server.request_log()[1] == theme_route_path(0xa1b2) ? 0xa1b2 : 0xb2c3;
    const std::uint32_t left = stopped == 0xa1b2 ? 0xb2c3 : 0xa1b2;
    // The new run takes only the theme left in the queue, and its routine is the one that
    // increments calls to 1.
    ASSERT_TRUE(client->start_download_themes([&calls] { ++calls; }));
    ASSERT_TRUE(wait_idle(*client));
    client->wait_for_download();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(server.request_log().back(), theme_route_path(left));
    EXPECT_TRUE(same_bytes(read_file(folder / final_name(left)), theme_file_bytes(left, 3)));
    EXPECT_TRUE(same_bytes(read_file(folder / final_name(stopped)), theme_file_bytes(stopped, 1, "stored")));
}

TEST_F(WebClientRun, AStopDoesNotWaitForAServerThatSendsNothing)
{
    serve_manifest(R"({"0000a1b2": 3})");
    http_route held;
    held.body = theme_file_bytes(0xa1b2, 3);
    held.hold = true;
    server.set_route("/00/00/a1b2.lvx", held);
    auto client = make_client();
    auto limits = test_limits();
    // A 60 second low speed time rules out the timeout as the reason the transfer ends. Only the
    // stop can end it within the limit checked below.
    limits.low_speed_seconds = 60;
    client->set_transfer_limits(limits);
    ASSERT_TRUE(client->schedule_theme_download({}, true, [] { ADD_FAILURE() << "stopped runs call nothing"; }));
    ASSERT_TRUE(server.wait_for_requests(2, std::chrono::seconds(10)));
    const auto stopping = clock_type::now();
    client->stop_download();
    client->wait_for_download();
    // libcurl asks its progress routine at least once a second.
    EXPECT_LT(clock_type::now() - stopping, std::chrono::seconds(5));
    EXPECT_TRUE(folder_entries(folder).empty());
    // Releases the held response so that the server can finish its connection.
    server.release();
}

TEST_F(WebClientRun, ASecondRunAfterTheFirstWorks)
{
    serve_manifest(R"({"0000a1b2": 1})");
    serve_theme(0xa1b2, theme_file_bytes(0xa1b2, 1));
    auto client = make_client();
    std::atomic<int> calls{0};
    ASSERT_TRUE(client->schedule_theme_download({}, true, [&] { ++calls; }));
    // The test waits for both the routine and idleness, and does not call wait_for_download before
    // scheduling again.
    ASSERT_TRUE(wait_until([&] { return calls.load() == 1 && !client->are_themes_downloading(); }));

    // Without a wait in between, as the editor does it.
    serve_manifest(R"({"0000a1b2": 2, "0000b2c3": 1})");
    serve_theme(0xa1b2, theme_file_bytes(0xa1b2, 2));
    serve_theme(0xb2c3, theme_file_bytes(0xb2c3, 1));
    // a1b2 is older here at local version 1, and b2c3 is unknown, so both are fetched. Adding 10
    // tells this routine's call apart from the first run's.
    ASSERT_TRUE(client->schedule_theme_download({{0xa1b2, 1}}, true, [&] { calls += 10; }));
    ASSERT_TRUE(wait_until([&] { return calls.load() == 11 && !client->are_themes_downloading(); }));
    client->wait_for_download();
    EXPECT_TRUE(same_bytes(read_file(folder / final_name(0xa1b2)), theme_file_bytes(0xa1b2, 2)));
    EXPECT_TRUE(same_bytes(read_file(folder / final_name(0xb2c3)), theme_file_bytes(0xb2c3, 1)));
}

TEST_F(WebClientRun, StartIsRefusedWhileRunningOrWithoutAUsableFolder)
{
    serve_manifest(R"({"0000a1b2": 3})");
    http_route held;
    held.body = theme_file_bytes(0xa1b2, 3);
    held.hold = true;
    server.set_route("/00/00/a1b2.lvx", held);

    // A file where the folder should be.
    write_file(folder / "blocked", "x");
    // The store path lies under a plain file, so the folder cannot be made and scheduling fails
    // without starting a run.
    auto blocked = make_client(folder / "blocked" / "store");
    EXPECT_FALSE(blocked->schedule_theme_download({}, true, {}));
    EXPECT_FALSE(blocked->are_themes_downloading());

    auto client = make_client();
    // a1b2 is queued twice without starting, which gives two transfers of the same path in one
    // run.
    ASSERT_TRUE(client->schedule_theme_download({}, false, {}));
    ASSERT_TRUE(client->schedule_theme_download({}, false, {}));
    ASSERT_TRUE(client->start_download_themes({}));
    // A second start while the held run is in progress is refused.
    EXPECT_FALSE(client->start_download_themes({}));
    server.release();
    ASSERT_TRUE(wait_idle(*client));
    client->wait_for_download();
    EXPECT_EQ(requests_of("/00/00/a1b2.lvx"), 2u);
    // The queue is empty now.
    EXPECT_FALSE(client->start_download_themes({}));
}

TEST_F(WebClientRun, TheRoutineMayThrowOrHoldTheLastReferenceToTheClient)
{
    serve_manifest(R"({"0000a1b2": 1})");
    serve_theme(0xa1b2, theme_file_bytes(0xa1b2, 1));

    auto client = make_client();
    // A throwing routine must not end the process: the client still becomes idle and can be
    // joined.
    ASSERT_TRUE(client->schedule_theme_download({}, true, [] { throw std::runtime_error("routine failed"); }));
    ASSERT_TRUE(wait_idle(*client));
    client->wait_for_download();

    // The routine calls back into the client from the download thread.
    std::promise<bool> refused;
    serve_manifest(R"({"0000a1b2": 2})");
    ASSERT_TRUE(client->schedule_theme_download({{0xa1b2, 1}}, true, [&] {
        try {
            // Joining the download thread from itself throws std::system_error with
            // resource_deadlock_would_occur, which the routine reports through the promise.
            client->wait_for_download();
            refused.set_value(false);
        } catch (const std::system_error& e) {
            refused.set_value(e.code() == std::errc::resource_deadlock_would_occur);
        }
    }));
    auto answer = refused.get_future();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(answer.get());
    ASSERT_TRUE(wait_idle(*client));
    client->wait_for_download();

    // The routine owns the client: it goes away on the download thread.
    std::shared_ptr<lumivex_web_client_v1> shared = std::move(client);
    std::weak_ptr<lumivex_web_client_v1> watch = shared;
    serve_manifest(R"({"0000a1b2": 3})");
    // The routine's capture holds the client; after the reset below it is the last owner, so the
    // client is destroyed on the download thread when the run drops the routine.
    ASSERT_TRUE(shared->schedule_theme_download({{0xa1b2, 2}}, true, [keep = shared] {}));
    shared.reset();
    EXPECT_TRUE(wait_until([&] { return watch.expired(); }));
    // The route still serves the version-1 bytes, so the stored file matches them after each run.
    EXPECT_TRUE(same_bytes(read_file(folder / final_name(0xa1b2)), theme_file_bytes(0xa1b2, 1)));
}
