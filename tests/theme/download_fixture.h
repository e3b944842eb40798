/*
 * Gives each download test a loopback HTTP server, a fresh store folder and helpers to build theme
 * files, serve them at the paths the web client asks for and inspect what arrives. A test sets
 * routes with serve_manifest and serve_theme, gets a client aimed at the server and folder from
 * make_client, then checks folder_entries, read_file and requests_of.
 */
#pragma once
// Shared pieces of the download tests: a loopback theme server, a store
// folder in the temporary directory, theme files as the server sends them
// and a few waits bounded by generous time-outs.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/loopback_http_server.h"
#include "tests/support/no_proxy_environment.h"
#include "tests/support/scoped_temp_folder.h"
#include "tests/support/wait_until.h"
#include "theme/lumivex_theme_file_serializer_v1.h"
#include "theme/lumivex_theme_v1.h"
#include "theme/lumivex_web_client_v1.h"

namespace zt1::test {

namespace fs = std::filesystem;

// The bytes of a small theme file (no anchors: one empty table record).
inline std::string theme_file_bytes(std::uint32_t uid, std::uint32_t version, const std::string& name = "served")
{
    lumivex_theme_v1 theme(name, version, uid);
    // The background's last byte is the version, so two versions of one uid make different files,
    // as long as the versions differ in their low byte.
    theme.set_background_data(std::vector<char>{'p', 'n', 'g', char(version)});
    std::ostringstream out;
    EXPECT_TRUE(lumivex_theme_file_serializer_v1::write_theme_to_stream(theme, out));
    return out.str();
}

inline std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Equality of two byte strings without printing them.
inline ::testing::AssertionResult same_bytes(const std::string& a, const std::string& b)
{
    if (a == b) return ::testing::AssertionSuccess();
    // at stops at the shorter length when one string is a prefix of the other: "abc" against
    // "abcd" reports 3.
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at "
                                         << at;
}

inline void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::vector<std::string> folder_entries(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // The error-code form gives an empty list for a missing folder instead of throwing; sorting
    // lets tests compare with a fixed list.
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string manifest_route_path() { return "/manifest.json"; }

// "/00/00/a1b2.lvx" for 0xa1b2.
inline std::string theme_route_path(std::uint32_t uid)
{
    const std::string h = lumivex_theme_file_serializer_v1::unsignedIntToHexWithPrefixAndSuffix(uid, nullptr, nullptr);
    // Relies on eight hex digits with no prefix or suffix when both are null: 0xa1b2 gives
    // "0000a1b2", split 2, 2 and 4.
    return "/" + h.substr(0, 2) + "/" + h.substr(2, 2) + "/" + h.substr(4, 4) + ".lvx";
}

inline std::string final_name(std::uint32_t uid)
{
    // The same hex digits, wrapped as theme_0000a1b2.lvx for 0xa1b2.
    return lumivex_theme_file_serializer_v1::unsignedIntToHexWithPrefixAndSuffix(uid, "theme_", ".lvx");
}

class download_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        neutralise_proxy_environment();
        // temp is built before SetUp runs, so its fresh path is ready here; folder is a copy that
        // tests may aim elsewhere.
        folder = temp.path();
    }

    // Short enough that a broken test fails in seconds, not minutes.
    static lumivex_web_client_v1::transfer_limits test_limits()
    {
        lumivex_web_client_v1::transfer_limits limits;
        // A 2000 ms connect limit, that is two seconds.
        limits.connect_timeout_ms = 2000;
        limits.low_speed_seconds = 5;
        return limits;
    }

    // A client set up the way the store sets it up.
    std::unique_ptr<lumivex_web_client_v1> make_client(const fs::path& local)
    {
        auto client = std::make_unique<lumivex_web_client_v1>();
        client->set_transfer_limits(test_limits());
        client->init(server.base_url(), "kQzVwXhT", local.string());
        // The manifest path must match manifest_route_path, which serve_manifest routes, or the
        // client asks for a path no route answers.
        client->set_manifest_url(server.base_url() + "/manifest.json");
        return client;
    }
    std::unique_ptr<lumivex_web_client_v1> make_client() { return make_client(folder); }

    void serve_manifest(const std::string& json, std::optional<std::time_t> last_modified = std::nullopt)
    {
        http_route route;
        route.body = json;
        route.content_type = "application/json";
        route.last_modified = last_modified;
        server.set_route(manifest_route_path(), route);
    }

    void serve_theme(std::uint32_t uid, const std::string& bytes, int status = 200)
    {
        http_route route;
        // A status other than 200 lets a test serve an error response that still carries a body.
        route.status = status;
        route.body = bytes;
        server.set_route(theme_route_path(uid), route);
    }

    std::size_t requests_of(const std::string& path) const
    {
        // The log holds one path per request, so the count is how often the client asked for that
        // path.
        const auto log = server.request_log();
        return std::size_t(std::count(log.begin(), log.end(), path));
    }

    loopback_http_server server;
    scoped_temp_folder temp;
    fs::path folder;
};

}  // namespace zt1::test
