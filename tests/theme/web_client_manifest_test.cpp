// The manifest step: which uids a manifest queues, when a manifest is taken
// again, and how broken or hostile manifests are refused.

#include <gtest/gtest.h>

#include <ctime>

#include "tests/theme/download_fixture.h"

using namespace zt1;
using namespace zt1::test;

namespace {

// Scheduling with start set to false only queues uids, so a test can inspect the versions and the
// queue before any file transfer happens.
class WebClientManifest : public download_test {
protected:
    // Runs whatever is queued and returns the theme paths requested by that run.
    std::vector<std::string> run_queue(lumivex_web_client_v1& client)
    {
        // Counts the requests made so far, then starts a run of the queue. It waits until the
        // client is idle and joined, then returns only the requests made after the count, which
        // leaves out the manifest requests from scheduling. An empty queue makes the start fail,
        // and the helper returns an empty list.
        const std::size_t before = server.request_count();
        if (!client.start_download_themes({})) return {};
        EXPECT_TRUE(wait_until([&] { return !client.are_themes_downloading(); }));
        client.wait_for_download();
        const auto log = server.request_log();
        return std::vector<std::string>(log.begin() + std::ptrdiff_t(before), log.end());
    }
};

}  // namespace

TEST_F(WebClientManifest, QueuesUidsWhoseServerVersionIsNewerOncePerCall)
{
    serve_manifest(R"({"0000a1b2": 3, "0000b2c3": 2, "0000c3d4": 1})");
    for (std::uint32_t uid : {0xa1b2u, 0xb2c3u, 0xc3d4u}) serve_theme(uid, theme_file_bytes(uid, 3));
    auto client = make_client();
    // a1b2 is current, b2c3 is older here, c3d4 is unknown here.
    const std::unordered_map<std::uint32_t, int> local{{0xa1b2, 3}, {0xb2c3, 1}, {0x1, 1}};

    // Each call reads the manifest and queues b2c3 (server 2, local 1) and c3d4 (unknown locally)
    // again. a1b2 is skipped because it is equal to the local version. No run starts because start
    // is false.
    ASSERT_TRUE(client->schedule_theme_download(local, false, {}));
    ASSERT_TRUE(client->schedule_theme_download(local, false, {}));
    EXPECT_FALSE(client->are_themes_downloading());
    EXPECT_EQ(client->get_server_version_of_theme(0xa1b2), 3);
    EXPECT_EQ(client->get_server_version_of_theme(0xb2c3), 2);
    EXPECT_EQ(client->get_server_version_of_theme(0xc3d4), 1);
    // A uid that is known locally but absent from the manifest has server version 0.
    EXPECT_EQ(client->get_server_version_of_theme(0x1), 0);

    auto requested = run_queue(*client);
    std::sort(requested.begin(), requested.end());
    // Each call queued b2c3 and c3d4 again; nothing else.
    EXPECT_EQ(requested,
              (std::vector<std::string>{"/00/00/b2c3.lvx", "/00/00/b2c3.lvx", "/00/00/c3d4.lvx", "/00/00/c3d4.lvx"}));
}

TEST_F(WebClientManifest, WithoutAFileTimeTheManifestIsTakenOnEveryCall)
{
    auto client = make_client();
    // serve_manifest without a time sends no file time, so the client cannot tell that the
    // manifest is unchanged and takes it on each call.
    serve_manifest(R"({"0000a1b2": 3})");
    ASSERT_TRUE(client->schedule_theme_download({}, false, {}));
    EXPECT_EQ(client->get_server_version_of_theme(0xa1b2), 3);
    serve_manifest(R"({"0000a1b2": 4})");
    ASSERT_TRUE(client->schedule_theme_download({}, false, {}));
    EXPECT_EQ(client->get_server_version_of_theme(0xa1b2), 4);
    EXPECT_EQ(requests_of("/manifest.json"), 2u);
}

TEST_F(WebClientManifest, AFileTimeNotLaterThanTheLastTakenKeepsTheEarlierVersions)
{
    // The manifest's file time is compared with the one taken last; only a strictly later time is
    // read again.
    const std::time_t t = 1700000000;
    auto client = make_client();
    serve_manifest(R"({"0000a1b2": 3})", t);
    ASSERT_TRUE(client->schedule_theme_download({}, false, {}));
    EXPECT_EQ(client->get_server_version_of_theme(0xa1b2), 3);

    // Same time and an earlier time: not taken, whatever the body says.
    for (std::time_t stale : {t, t - 60}) {
        serve_manifest(R"({"0000a1b2": 9})", stale);
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(client->schedule_theme_download({}, false, {}));
        // A skipped manifest still returns true and prints this line on stdout.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "No new manifest to download.\n");
        EXPECT_EQ(client->get_server_version_of_theme(0xa1b2), 3);
    }

    // One second later than the last taken time is enough to take the new body.
    serve_manifest(R"({"0000a1b2": 5})", t + 1);
    ASSERT_TRUE(client->schedule_theme_download({}, false, {}));
    EXPECT_EQ(client->get_server_version_of_theme(0xa1b2), 5);
}

TEST_F(WebClientManifest, BadJsonAndRootsThatAreNoObjectAreParseErrors)
{
    // 200000 nested arrays: the parser has to refuse or bound this depth instead of recursing once
    // per level.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::vector<std::string> bodies = {"", "not json", R"({"0000a1b2": 3)", R"({"0000a1b2": 3} trailing)",
                                             R"([{"0000a1b2": 3}])", "42", R"("0000a1b2")", "null",
                                             // Deep nesting must not exhaust the stack of the editor's thread.
                                             deep};
    for (const auto& body : bodies) {
        auto client = make_client();
        serve_manifest(body);
        ::testing::internal::CaptureStderr();
        // With start true a parse error returns false, prints one line on stderr and leaves
        // nothing queued.
        EXPECT_FALSE(client->schedule_theme_download({}, true, {})) << body.substr(0, 40);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "JSON parsing error.\n") << body.substr(0, 40);
        EXPECT_FALSE(client->are_themes_downloading());
        EXPECT_FALSE(client->start_download_themes({})) << "nothing may be queued";
    }
}

TEST_F(WebClientManifest, MembersThatAreNoIntegerOrNoHexUidAreSkipped)
{
    // The following members are skipped: a string, a fraction, a bool, an object, 5000000000,
    // which is too large for a version, a name that is not hex, an empty name, and uid 0. The name
    // 0x0000f6a7 is read as uid f6a7. Of the two aaaa members the later one counts.
    serve_manifest(R"({"0000a1b2": "3", "0000b2c3": 2.5, "0000c3d4": true, "0000d4e5": {"v": 1},
                       "0000e5f6": 5000000000, "zz": 4, "": 2, "00000000": 7, "0x0000f6a7": 2,
                       "0000aaaa": 2, "0000aaaa": 6})");
    serve_theme(0xf6a7, theme_file_bytes(0xf6a7, 2));
    serve_theme(0xaaaa, theme_file_bytes(0xaaaa, 6));
    auto client = make_client();
    ASSERT_TRUE(client->schedule_theme_download({}, false, {}));
    for (std::uint32_t uid : {0xa1b2u, 0xb2c3u, 0xc3d4u, 0xd4e5u, 0xe5f6u, 0u})
        EXPECT_EQ(client->get_server_version_of_theme(uid), 0) << std::hex << uid;
    EXPECT_EQ(client->get_server_version_of_theme(0xf6a7), 2);
    // The later member of the same uid wins.
    EXPECT_EQ(client->get_server_version_of_theme(0xaaaa), 6);

    // No uid 0 in the queue: the run reaches every real uid.
    auto requested = run_queue(*client);
    std::sort(requested.begin(), requested.end());
    EXPECT_EQ(requested, (std::vector<std::string>{"/00/00/aaaa.lvx", "/00/00/f6a7.lvx"}));
    EXPECT_TRUE(fs::exists(folder / final_name(0xaaaa)));
    EXPECT_TRUE(fs::exists(folder / final_name(0xf6a7)));
}

TEST_F(WebClientManifest, TransferFailuresAreReportedAndQueueNothing)
{
    struct failure {
        const char* what;
        std::string manifest_url;
        std::string error;  // libcurl's text after the fixed prefix
    };
    // A port that was just free and is closed again.
    std::string closed_port;
    {
        // The server is destroyed at the end of this block, so its port is closed when the
        // manifest is requested.
        loopback_http_server gone;
        closed_port = gone.base_url();
    }
    http_route error_page;
    error_page.status = 500;
    error_page.body = R"({"0000a1b2": 3})";
    server.set_route("/error.json", error_page);
    http_route oversized;
    // 1 MiB of spaces between braces is valid JSON just over the manifest size limit, so only the
    // limit can refuse it.
    oversized.body = "{" + std::string(std::size_t(1) << 20, ' ') + "}";
    server.set_route("/big.json", oversized);

    const std::vector<failure> failures = {
        {"missing", server.base_url() + "/manifest.json", "HTTP response code said error"},
        {"status 500 with a JSON body", server.base_url() + "/error.json", "HTTP response code said error"},
        {"over 1 MiB", server.base_url() + "/big.json", "Maximum file size exceeded"},
        {"connection refused", closed_port + "/manifest.json", "Couldn't connect to server"},
        {"not http", "file:///etc/hostname", "Unsupported protocol"},
        {"not http either", "ftp://127.0.0.1:1/manifest.json", "Unsupported protocol"},
    };
    for (const auto& f : failures) {
        auto client = make_client();
        // Each case points the manifest address somewhere else. Every case must fail with
        // libcurl's message, read no versions and queue nothing.
        client->set_manifest_url(f.manifest_url);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(client->schedule_theme_download({}, true, {})) << f.what;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "curl_easy_perform() failed: " + f.error + "\n") << f.what;
        EXPECT_EQ(client->get_server_version_of_theme(0xa1b2), 0) << f.what;
        EXPECT_FALSE(client->start_download_themes({})) << f.what;
    }
}

TEST_F(WebClientManifest, AStalledServerIsGivenUpAfterTheLowSpeedTime)
{
    http_route stalled;
    stalled.hold = true;
    stalled.body = "{}";
    server.set_route("/manifest.json", stalled);
    auto client = make_client();
    auto limits = test_limits();
    // The held route sends nothing, so after one second below the minimum speed libcurl gives up
    // with a timeout.
    limits.low_speed_seconds = 1;
    client->set_transfer_limits(limits);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(client->schedule_theme_download({}, true, {}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "curl_easy_perform() failed: Timeout was reached\n");
    // Releases the held response so that the server can finish its connection.
    server.release();
}

TEST_F(WebClientManifest, AStopRequestRefusesTheManifestUntilTheWait)
{
    serve_manifest(R"({"0000a1b2": 3})");
    auto client = make_client();
    // A stop requested before any run makes schedule refuse without making a request. The stop
    // stays in force until wait_for_download clears it.
    client->stop_download();
    EXPECT_FALSE(client->schedule_theme_download({}, false, {}));
    EXPECT_EQ(server.request_count(), 0u);
    client->wait_for_download();
    EXPECT_TRUE(client->schedule_theme_download({}, false, {}));
    EXPECT_EQ(client->get_server_version_of_theme(0xa1b2), 3);
}
