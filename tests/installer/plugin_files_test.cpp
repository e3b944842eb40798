// Copies and deletions in real folders: every step reported, failures with
// the system's number and text, the run going on, the exit code telling.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/installer/file_permissions_enforced.h"
#include "tests/installer/plugdrop_fixture.h"

namespace zt1::plugdrop::testing {
namespace {

// The layout of a failed step: the error number in parentheses, the system's message ending in
// "\r\n", then the program's own newline.
const std::wstring access_denied = L" failed (5): Access is denied.\r\n\n";
const std::wstring file_not_found = L" failed (2): The system cannot find the file specified.\r\n\n";
const std::wstring path_not_found = L" failed (3): The system cannot find the path specified.\r\n\n";

class PluginFiles : public plugdrop_test {
protected:
    static std::wstring text(const fs::path& path) { return wide(path.string()); }

    // The registry lines of a run whose After Effects versions name the folders.
    std::wstring detected(const std::vector<fs::path>& folders) const
    {
        std::wstring versions, locations;
        for (std::size_t i = 0; i < folders.size(); ++i) {
            // For folders {a, b}, this gives versions "20.0", "21.0" and locations in the same
            // order. That order matches the program's sorted set only if callers pass folders
            // already sorted by path, hence the "a …", "b …" names.
            versions += (i ? L", \"" : L"\"") + std::to_wstring(20 + i) + L".0\"";
            locations += (i ? L", \"" : L"\"") + text(folders[i]) + L"\"";
        }
        return L"Detected After Effects Versions: [" + versions + L"]\n" + L"Detected Premiere Pro Versions: []\n" +
               L"Detected Plugin Locations: {" + locations + L"}\n";
    }
    // Registers the folders (sorted by name) as versions 20.0, 21.0, ...
    void register_folders(const std::vector<fs::path>& folders) const
    {
        // Version numbers start at 20 so they line up with the ones detected() prints.
        for (std::size_t i = 0; i < folders.size(); ++i)
            add_plugin_path("After Effects", std::to_string(20 + i) + ".0", folders[i].string());
    }
};

TEST_F(PluginFiles, InstallCopiesIntoEveryFolderAndReplacesOldCopies)
{
    write_file(own_folder() / "Lumivex.aex", "new plug-in");
    // One folder name is non-ASCII, so its line must print correctly as well.
    fs::path a = make_folder("a Plug-ins"), b = make_folder("b Pl\xc3\xbcg-ins");
    write_file(b / "Lumivex.aex", "old plug-in");
    // An unrelated plug-in in the same folder must survive the install.
    write_file(b / "Other.aex", "other");
    register_folders({a, b});

    auto result = run({u"Lumivex.aex"});
    EXPECT_EQ(result.out, banner + L"Starting in Installer mode\n" + detected({a, b}) + L"Installing Lumivex.aex to " +
                              text(a) + L" success\n" + L"Installing Lumivex.aex to " + text(b) + L" success\n");
    EXPECT_EQ(result.err, L"");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(read_file(a / "Lumivex.aex"), "new plug-in");
    EXPECT_EQ(read_file(b / "Lumivex.aex"), "new plug-in");
    EXPECT_EQ(read_file(b / "Other.aex"), "other");
    EXPECT_EQ(read_file(own_folder() / "Lumivex.aex"), "new plug-in");
}

// The three folders fail, succeed and fail in turn, which shows that one failure neither stops the
// run nor hides a later success.
TEST_F(PluginFiles, FailedCopiesAreReportedAndTheRunGoesOn)
{
    write_file(own_folder() / "Lumivex.aex", "plug-in");
    fs::path missing = root() / "a missing";
    fs::path good = make_folder("b good");
    fs::path read_only = make_folder("c read-only");
    // Clearing every write bit makes the folder refuse new files, but only while the capabilities
    // that override permissions are dropped.
    fs::permissions(read_only, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    register_folders({missing, good, read_only});

    run_result result;
    {
        // Only the run is inside the scope, so the capabilities are back before the folders are
        // inspected.
        file_permissions_enforced enforced;
        result = run({u"-install", u"Lumivex.aex"});
    }
    EXPECT_EQ(result.out, banner + L"Starting in Installer mode\n" + detected({missing, good, read_only}) +
                              L"Installing Lumivex.aex to " + text(missing) + path_not_found +
                              L"Installing Lumivex.aex to " + text(good) + L" success\n" +
                              L"Installing Lumivex.aex to " + text(read_only) + access_denied);
    EXPECT_EQ(result.err, L"");
    EXPECT_EQ(result.exit_code, exit_operation_failed);
    EXPECT_EQ(read_file(good / "Lumivex.aex"), "plug-in");
    EXPECT_TRUE(fs::is_empty(read_only));
    // A failed install must not create the missing folder.
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(PluginFiles, DestinationTakenByAFolderFails)
{
    write_file(own_folder() / "Lumivex.aex", "plug-in");
    fs::path occupied = make_folder("occupied");
    fs::create_directory(occupied / "Lumivex.aex");
    register_folders({occupied});

    auto result = run({u"Lumivex.aex"});
    std::wstring line = L"Installing Lumivex.aex to " + text(occupied) + L" failed (";
    // The error number for this case is not fixed, so the text is compared only up to " failed (",
    // whose 9 characters are included.
    EXPECT_EQ(result.out.substr(0, result.out.find(L" failed (") + 9),
              banner + L"Starting in Installer mode\n" + detected({occupied}) + line);
    EXPECT_TRUE(result.out.ends_with(L".\r\n\n"));
    EXPECT_EQ(result.exit_code, exit_operation_failed);
    EXPECT_TRUE(fs::is_directory(occupied / "Lumivex.aex"));
    // A failed copy leaves nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(occupied), fs::directory_iterator()), 1);
}

TEST_F(PluginFiles, MissingSourceShowsInTheErrorText)
{
    fs::path a = make_folder("a");
    register_folders({a});

    auto result = run({u"Lumivex.aex"});
    // Each folder reports the missing source as file not found, with the source's error rather
    // than the destination's.
    EXPECT_EQ(result.out, banner + L"Starting in Installer mode\n" + detected({a}) + L"Installing Lumivex.aex to " +
                              text(a) + file_not_found);
    EXPECT_EQ(result.exit_code, exit_operation_failed);
    EXPECT_TRUE(fs::is_empty(a));
}

TEST_F(PluginFiles, UninstallDeletesOnlyTheFileAndAnAbsentFileIsNoFailure)
{
    // The uninstall needs no source.
    fs::path a = make_folder("a"), b = make_folder("b");
    fs::path missing = root() / "c missing";
    write_file(a / "Lumivex.aex", "plug-in");
    write_file(a / "Other.aex", "other");
    register_folders({a, b, missing});

    auto result = run({u"Lumivex.aex", u"-uninstall"});
    std::wstring expected = banner + L"Starting in Uninstaller mode\n" + detected({a, b, missing}) +
                            L"Uninstalling Lumivex.aex from " + text(a) + L" success\n" +
                            L"Uninstalling Lumivex.aex from " + text(b) + file_not_found +
                            L"Uninstalling Lumivex.aex from " + text(missing);
    // A missing folder may be told as a missing file or a missing path.
    EXPECT_THAT(result.out, ::testing::AnyOf(expected + file_not_found, expected + path_not_found));
    EXPECT_EQ(result.err, L"");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_FALSE(fs::exists(a / "Lumivex.aex"));
    EXPECT_EQ(read_file(a / "Other.aex"), "other");
    EXPECT_TRUE(fs::is_directory(b));
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(PluginFiles, UninstallThatCannotDeleteFails)
{
    fs::path read_only = make_folder("a read-only");
    write_file(read_only / "Lumivex.aex", "plug-in");
    // The file is left in place, but the folder without write bits forbids removing it.
    fs::permissions(read_only, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::path folder_in_place = make_folder("b folder in place");
    // A folder with the plug-in's name cannot be deleted as a file, and is reported as access
    // denied too.
    fs::create_directory(folder_in_place / "Lumivex.aex");
    fs::path good = make_folder("c good");
    write_file(good / "Lumivex.aex", "plug-in");
    register_folders({read_only, folder_in_place, good});

    run_result result;
    {
        file_permissions_enforced enforced;
        result = run({u"-uninstall", u"Lumivex.aex"});
    }
    EXPECT_EQ(result.out, banner + L"Starting in Uninstaller mode\n" + detected({read_only, folder_in_place, good}) +
                              L"Uninstalling Lumivex.aex from " + text(read_only) + access_denied +
                              L"Uninstalling Lumivex.aex from " + text(folder_in_place) + access_denied +
                              L"Uninstalling Lumivex.aex from " + text(good) + L" success\n");
    EXPECT_EQ(result.exit_code, exit_operation_failed);
    EXPECT_EQ(read_file(read_only / "Lumivex.aex"), "plug-in");
    EXPECT_TRUE(fs::is_directory(folder_in_place / "Lumivex.aex"));
    EXPECT_FALSE(fs::exists(good / "Lumivex.aex"));
}

TEST_F(PluginFiles, UnsafeNamesTouchNothingOutsideThePluginFolders)
{
    fs::path plugins = make_folder("hosts/ae/Plug-ins");
    register_folders({plugins});
    fs::path victim = root() / "victim.txt";
    write_file(victim, "keep me");
    // The own folder holds a file of that name, so an install that accepted the name would have
    // something to copy.
    write_file(own_folder() / "victim.txt", "overwritten");

    // A name climbing out with "..", an absolute path, and the same climb behind "./".
    const std::u16string names[] = {u"../../../victim.txt", u16(victim.string()), u"./../../../victim.txt"};
    for (const auto& name : names) {
        for (const char16_t* mode : {u"-install", u"-uninstall"}) {
            auto result = run({mode, name});
            EXPECT_EQ(result.exit_code, exit_usage_error);
            // The name is refused right after the banner, before any mode line or registry output,
            // with the usage exit code.
            EXPECT_EQ(result.out, banner);
            EXPECT_EQ(read_file(victim), "keep me");
        }
    }
    EXPECT_TRUE(fs::is_empty(plugins));
}

}  // namespace
}  // namespace zt1::plugdrop::testing
