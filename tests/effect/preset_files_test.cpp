// The presets folder, listing, saving and deleting, on real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "tests/effect/preset_fixture.h"
#include "tests/support/file_size_limit.h"
#include "theme/replace_file.h"

using namespace zt1;
using namespace zt1::test;
namespace fs = std::filesystem;

namespace {

// Every path under root, to show that nothing was added anywhere.
std::set<std::string> tree_of(const std::string& root)
{
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) paths.insert(entry.path().string());
    return paths;
}

}  // namespace

TEST_F(preset_test, FolderIsAppDataPluginPresetsAndTheComponentName)
{
    EXPECT_EQ(presets.get_presets_folder(), folder());
    EXPECT_TRUE(fs::is_directory(appdata.path() + "/Zentaro/Plugin Presets"));
    EXPECT_TRUE(fs::is_directory(folder()));
    // Cached for the process: another manager gets it without a new APPDATA lookup.
    setenv("APPDATA", "/nonexistent", 1);
    EXPECT_EQ(preset_manager(rig.component).get_presets_folder(), folder());
}

TEST_F(preset_test, SaveWritesTheTextAndRefusesToOverwriteUnlessAsked)
{
    rig.component->strength->set_value(12.5f, false);
    ASSERT_EQ(presets.save_preset("look", false), preset_manager::save_written);
    const std::string first = read_text(file_of("look"));
    EXPECT_NE(first.find("\"param_value\":12.500000\n"), std::string::npos);

    rig.component->strength->set_value(80.0f, false);
    EXPECT_EQ(presets.save_preset("look", false), preset_manager::save_exists);
    EXPECT_EQ(read_text(file_of("look")), first);

    EXPECT_EQ(presets.save_preset("look", true), preset_manager::save_written);
    EXPECT_NE(read_text(file_of("look")).find("\"param_value\":80.000000\n"), std::string::npos);
    // No temporary file is left next to it.
    std::vector<std::string> names;
    ASSERT_TRUE(presets.list_presets(names));
    EXPECT_EQ(names, std::vector<std::string>{"look"});
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

TEST_F(preset_test, ListingCutsAtTheFirstJsonAndSkipsOtherFiles)
{
    const std::string f = presets.get_presets_folder();
    for (const char* name : {"a.json", "a.json.bak", "readme.txt", "b.JSON", "c.json.json",
                             ".keep.json.123.1a2b.0.0.tmp"}) {
        write_text(f + "/" + name, "{}");
    }
    fs::create_directory(f + "/folder.json");
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(presets.list_presets(names));
    std::sort(names.begin(), names.end());
    // A temporary file of a save in progress is not a preset; a folder is not a file.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a", "c"}));

    EXPECT_TRUE(is_replace_file_temporary(".x.json.99.ff.0.3.tmp"));
    EXPECT_FALSE(is_replace_file_temporary("x.json.99.ff.0.3.tmp"));
    EXPECT_FALSE(is_replace_file_temporary(".x.json.tmp"));
    EXPECT_FALSE(is_replace_file_temporary(".x.json.99.zz.0.3.tmp"));
}

TEST_F(preset_test, DeleteRemovesOnlyThatPreset)
{
    ASSERT_EQ(presets.save_preset("one", false), 0);
    ASSERT_EQ(presets.save_preset("two", false), 0);
    presets.delete_preset("one");
    presets.delete_preset("never saved");
    EXPECT_FALSE(fs::exists(file_of("one")));
    EXPECT_TRUE(fs::exists(file_of("two")));
}

TEST_F(preset_test, UnsafeNamesAreNeitherSavedNorDeleted)
{
    const std::string f = presets.get_presets_folder();
    // Files an unsafe name could reach from the presets folder.
    write_text(appdata.path() + "/Zentaro/Plugin Presets/outside.json", "keep");
    write_text(f + "/.json", "keep");
    write_text(f + "/..json", "keep");
    const std::set<std::string> before = tree_of(appdata.path());

    const std::string unsafe[] = {"", ".", "..", "../outside", "sub/name", "..\\outside", "a\\b", "line\nbreak",
                                  "tab\tname", std::string("nul\0name", 8), "bell\x07", "del\x7f"};
    for (const std::string& name : unsafe) {
        EXPECT_EQ(presets.save_preset(name, true), preset_manager::save_not_written) << name;
        presets.delete_preset(name);
        EXPECT_EQ(tree_of(appdata.path()), before) << name;
        EXPECT_EQ(read_text(appdata.path() + "/Zentaro/Plugin Presets/outside.json"), "keep");
    }
    // Dots inside a name, spaces and non-ASCII text are ordinary names.
    for (const std::string name : {"...", ".hidden", "v1.2 warm", "\xc3\xa9t\xc3\xa9"}) {
        EXPECT_EQ(presets.save_preset(name, false), preset_manager::save_written) << name;
        EXPECT_TRUE(fs::exists(file_of(name))) << name;
    }
}

TEST_F(preset_test, AFailedWriteKeepsTheOldFileWhole)
{
    ASSERT_EQ(presets.save_preset("keep", false), 0);
    const std::string old = read_text(file_of("keep"));
    // The LUT-sized text does not fit under a small file size limit, a stand-in for a full disk.
    int result = preset_manager::save_written;
    {
        const test::file_size_limit full_disk(256);
        result = presets.save_preset("keep", true);
    }

    EXPECT_EQ(result, preset_manager::save_not_written);
    EXPECT_EQ(read_text(file_of("keep")), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

TEST_F(preset_test, AGoneComponentWritesNothing)
{
    ASSERT_EQ(presets.save_preset("keep", false), 0);
    const std::string old = read_text(file_of("keep"));
    rig.component->detach_host();
    rig = {};
    EXPECT_EQ(presets.save_preset("keep", true), preset_manager::save_not_written);
    EXPECT_EQ(presets.save_preset("new", true), preset_manager::save_not_written);
    EXPECT_EQ(read_text(file_of("keep")), old);
    EXPECT_FALSE(fs::exists(file_of("new")));
}

TEST(PresetFolder, AGoneComponentCachesNoFolder)
{
    scoped_temp_folder appdata;
    setenv("APPDATA", appdata.path().c_str(), 1);
    preset_manager orphan{std::weak_ptr<icomponent_v1>()};
    EXPECT_EQ(orphan.get_presets_folder(), "");
    std::vector<std::string> names;
    EXPECT_FALSE(orphan.list_presets(names));
    EXPECT_EQ(orphan.save_preset("x", false), preset_manager::save_not_written);

    auto rig = make_lut_component();
    EXPECT_EQ(preset_manager(rig.component).get_presets_folder(),
              appdata.path() + "/Zentaro/Plugin Presets/Lumivex");
}

TEST(PresetFolder, NoAppDataFolderMeansNoPresetsAndNothingAtTheRoot)
{
    unsetenv("APPDATA");
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    auto rig = make_lut_component();
    preset_manager presets(rig.component);
    EXPECT_EQ(presets.get_presets_folder(), "");
    std::vector<std::string> names{"stale"};
    EXPECT_FALSE(presets.list_presets(names));
    EXPECT_TRUE(names.empty());
    const std::string name = "lumivex-preset-root-probe";
    EXPECT_EQ(presets.save_preset(name, true), preset_manager::save_not_written);
    presets.delete_preset(name);
    EXPECT_FALSE(fs::exists("/" + name + ".json"));
    EXPECT_FALSE(fs::exists("/Plugin Presets"));
}
