// The hosts' versions and plug-in folders, read from a registry folder the
// test writes.
#include <gtest/gtest.h>

#include "installer/host_registry.h"
#include "installer/registry_folder_scope.h"
#include "tests/installer/plugdrop_fixture.h"

namespace zt1::plugdrop::testing {
namespace {

using HostRegistry = plugdrop_test;
using versions = std::vector<std::u16string>;

TEST_F(HostRegistry, HostKeyNames)
{
    // The host name is joined under SOFTWARE\Adobe unchanged, spaces included.
    EXPECT_EQ(make_host_registry_key(u"After Effects"), u"SOFTWARE\\Adobe\\After Effects");
    EXPECT_EQ(make_host_registry_key(u"Premiere Pro"), u"SOFTWARE\\Adobe\\Premiere Pro");
}

TEST_F(HostRegistry, VersionsWithoutCurrentVersion)
{
    // The registry lists a "CurrentVersion" subkey, but the listing must leave it out, as the
    // expectation below shows.
    add_version("After Effects", "CurrentVersion");
    add_version("After Effects", "22.0");
    add_version("After Effects", "23.0");
    // A short name before a longer one: the name capacity is reset per call.
    add_version("Premiere Pro", "2.5");
    add_version("Premiere Pro", "22.0");

    // Held for the reads as the fixture holds one for each write, so both see the test's registry
    // folder.
    registry_folder_scope scope(registry_folder().string());
    EXPECT_EQ(list_host_versions(u"After Effects"), (versions{u"22.0", u"23.0"}));
    EXPECT_EQ(list_host_versions(u"Premiere Pro"), (versions{u"2.5", u"22.0"}));
    // A host with no key at all yields an empty list, not an error.
    EXPECT_EQ(list_host_versions(u"Photoshop"), versions{});
}

TEST_F(HostRegistry, CurrentVersionIsSkippedOnlyInItsExactCase)
{
    // The skip compares case-sensitively, so a lower-case "currentversion" is listed like any
    // other version.
    add_version("After Effects", "currentversion");
    registry_folder_scope scope(registry_folder().string());
    EXPECT_EQ(list_host_versions(u"After Effects"), versions{u"currentversion"});
}

TEST_F(HostRegistry, PluginFolderOnlyFromAStringValue)
{
    // The trailing separator is kept as stored; only the run's location list trims it.
    add_plugin_path("After Effects", "22.0", "/opt/adobe/Plug-ins/");
    // UTF-8 bytes written through the A call must come back as the matching UTF-16, so the
    // expectation converts the same bytes with u16.
    add_plugin_path("After Effects", "23.0", "/opt/adobe/Pl\xc3\xbcg-ins \xe6\x97\xa5");
    // A version key without the value reads as an empty path.
    add_version("After Effects", "24.0");
    // A value of the right name but DWORD type is ignored.
    add_dword_plugin_path("After Effects", "25.0", 7);
    // An empty string value cannot be told apart from a missing one.
    add_plugin_path("After Effects", "26.0", "");

    registry_folder_scope scope(registry_folder().string());
    EXPECT_EQ(read_plugin_install_path(u"After Effects", u"22.0"), u"/opt/adobe/Plug-ins/");
    EXPECT_EQ(read_plugin_install_path(u"After Effects", u"23.0"), u16("/opt/adobe/Pl\xc3\xbcg-ins \xe6\x97\xa5"));
    EXPECT_EQ(read_plugin_install_path(u"After Effects", u"24.0"), u"");
    EXPECT_EQ(read_plugin_install_path(u"After Effects", u"25.0"), u"");
    EXPECT_EQ(read_plugin_install_path(u"After Effects", u"26.0"), u"");
    EXPECT_EQ(read_plugin_install_path(u"After Effects", u"27.0"), u"");
    EXPECT_EQ(read_plugin_install_path(u"Premiere Pro", u"22.0"), u"");
}

TEST_F(HostRegistry, LongFolderValuesAreReadWhole)
{
    // 4001 characters, far beyond MAX_PATH, so a reader with a fixed 260-character buffer would
    // cut it short.
    std::string folder = "/" + std::string(4000, 'a');
    add_plugin_path("After Effects", "22.0", folder);
    registry_folder_scope scope(registry_folder().string());
    EXPECT_EQ(read_plugin_install_path(u"After Effects", u"22.0"), u16(folder));
}

TEST_F(HostRegistry, RunListsEveryVersionAndEachFolderOnce)
{
    // Versions are listed sorted, without CurrentVersion, including 24.0 (no path) and 25.0 (DWORD
    // path). Locations form a set: "/x/Plug-ins/" and "/x/Plug-ins" become one entry.
    // "/x/Plug-ins//" loses one separator and stays "/x/Plug-ins/". "/X/..." sorts first because
    // 'X' (0x58) is below 'x' (0x78).
    add_version("After Effects", "CurrentVersion");
    add_plugin_path("After Effects", "22.0", "/x/Plug-ins/");
    add_plugin_path("After Effects", "23.0", "/x/Plug-ins");
    add_version("After Effects", "24.0");
    add_dword_plugin_path("After Effects", "25.0", 1);
    // Both hosts name the same folder; case makes another folder.
    add_plugin_path("Premiere Pro", "22.0", "/x/Plug-ins");
    add_plugin_path("Premiere Pro", "23.0", "/X/Plug-ins");
    // Only one separator is dropped.
    add_plugin_path("Premiere Pro", "24.0", "/x/Plug-ins//");

    auto result = run({u"Lumivex.aex", u"-uninstall"});
    // Only the text before the first "Uninstalling" line is compared, leaving out the per-folder
    // results.
    EXPECT_EQ(result.out.substr(0, result.out.find(L"Uninstalling")),
              banner +
                  L"Starting in Uninstaller mode\n"
                  L"Detected After Effects Versions: [\"22.0\", \"23.0\", \"24.0\", \"25.0\"]\n"
                  L"Detected Premiere Pro Versions: [\"22.0\", \"23.0\", \"24.0\"]\n"
                  L"Detected Plugin Locations: {\"/X/Plug-ins\", \"/x/Plug-ins\", \"/x/Plug-ins/\"}\n");
    EXPECT_EQ(result.err, L"");
}

TEST_F(HostRegistry, NoFoldersAtAllTouchesNothing)
{
    // A version key without a plug-in path gives no location, and CurrentVersion alone gives no
    // Premiere Pro version.
    add_version("After Effects", "22.0");
    add_version("Premiere Pro", "CurrentVersion");
    write_file(own_folder() / "Lumivex.aex", "plug-in");

    auto result = run({u"Lumivex.aex"});
    EXPECT_EQ(result.out, banner +
                              L"Starting in Installer mode\n"
                              L"Detected After Effects Versions: [\"22.0\"]\n"
                              L"Detected Premiere Pro Versions: []\n"
                              L"Detected Plugin Locations: {}\n");
    // With no location to copy to, the install still ends with exit code 0.
    EXPECT_EQ(result.exit_code, 0);
}

}  // namespace
}  // namespace zt1::plugdrop::testing
