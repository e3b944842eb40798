// Addresses and local names of the download client, and the theme server setting.

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/theme/download_fixture.h"
#include "theme/theme_server_address.h"

using namespace zt1;
using namespace zt1::test;

TEST(WebClientPaths, AddressesAndLocalNamesFollowTheServerAndStoreLayout)
{
    lumivex_web_client_v1 client;
    client.init("http://127.0.0.1:8", "kQzVwXhT", "/store");
    EXPECT_EQ(client.get_base_url(), "http://127.0.0.1:8");
    EXPECT_EQ(client.constructThemeURL(0xa1b2), "http://127.0.0.1:8/00/00/a1b2.lvx");
    EXPECT_EQ(client.constructThemeURL(0x12345678), "http://127.0.0.1:8/12/34/5678.lvx");
    EXPECT_EQ(client.constructLocalPathFinal(0xa1b2), "/store/theme_0000a1b2.lvx");

    // Temporary names: the uid first, never ".lvx" at the end (the store
    // reads those), and no two clients alike (plug-ins share the folder).
    lumivex_web_client_v1 other;
    other.init("http://127.0.0.1:8", "kQzVwXhT", "/store");
    const std::string temp = client.constructLocalPathTemp(0xa1b2);
    EXPECT_EQ(temp.rfind("/store/0000a1b2", 0), 0u) << temp;
    EXPECT_TRUE(temp.ends_with(".lvx~")) << temp;
    EXPECT_NE(fs::path(temp).extension(), ".lvx");
    EXPECT_NE(temp, other.constructLocalPathTemp(0xa1b2));
    EXPECT_EQ(temp, client.constructLocalPathTemp(0xa1b2));
}

TEST(WebClientPaths, IdleClientAnswersWithoutANetwork)
{
    lumivex_web_client_v1 client;
    EXPECT_EQ(client.get_download_themes_percentage(), -1.0f);
    EXPECT_FALSE(client.are_themes_downloading());
    EXPECT_EQ(client.get_server_version_of_theme(0xa1b2), 0);
    // Nothing queued, no folder: no run.
    EXPECT_FALSE(client.start_download_themes({}));
    client.wait_for_download();
}

TEST(ThemeServerAddress, TheEnvironmentOverridesTheBuiltInPlaceholder)
{
    ::unsetenv("LUMIVEX_THEME_SERVER");
    const std::string built_in = get_default_theme_server_base_url();
    EXPECT_TRUE(built_in.starts_with("https://")) << built_in;
    EXPECT_FALSE(built_in.ends_with("/"));
    EXPECT_EQ(get_theme_server_base_url(), built_in);

    ::setenv("LUMIVEX_THEME_SERVER", "http://127.0.0.1:8080/themes/", 1);
    EXPECT_EQ(get_theme_server_base_url(), "http://127.0.0.1:8080/themes");
    ::setenv("LUMIVEX_THEME_SERVER", "", 1);
    EXPECT_EQ(get_theme_server_base_url(), built_in);
    ::unsetenv("LUMIVEX_THEME_SERVER");
}
