// The presets folder, listing, saving and deleting, on real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "tests/effect/preset_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/refused_file_moves.h"
#include "theme/replace_file.h"

using namespace zt1;
using namespace zt1::test;
namespace fs = std::filesystem;

namespace {

// Every path under root, to show that nothing was added anywhere.
std::set<std::string> tree_of(const std::string& root)
{
    // Every path under root, recursively. Comparing two such sets shows that nothing was added,
    // removed or renamed.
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
    // Nothing is kept for the process: another APPDATA gives another folder.
    const scoped_temp_folder other;
    // The folder is worked out from APPDATA again on each call, so a new manager under another
    // APPDATA gets that folder. APPDATA is then set back for the fixture.
    setenv("APPDATA", other.path().c_str(), 1);
    EXPECT_EQ(preset_manager(rig.component).get_presets_folder(), other.path() + "/Zentaro/Plugin Presets/Lumivex");
    setenv("APPDATA", appdata.path().c_str(), 1);
}

TEST_F(preset_test, AFolderRemovedOrRenamedWhileRunningIsMadeAgain)
{
    const std::string parent = appdata.path() + "/Zentaro/Plugin Presets";
    const struct {
        const char* how;
        std::function<void()> take_away;
    } cases[] = {
        {"the component's folder removed", [&] { fs::remove_all(folder()); }},
        {"the presets folder removed", [&] { fs::remove_all(parent); }},
        {"the presets folder renamed", [&] { fs::rename(parent, parent + " (old)"); }},
        {"the maker's folder removed", [&] { fs::remove_all(appdata.path() + "/Zentaro"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case first saves a preset so that the folder chain exists, then takes the folders
        // away in its own way.
        ASSERT_EQ(presets.save_preset("before", true), preset_manager::save_written);
        c.take_away();
        // names starts with a stale entry to show that listing clears it. Listing a folder that is
        // gone still succeeds and gives nothing.
        std::vector<std::string> names{"stale"};
        EXPECT_TRUE(presets.list_presets(names));
        EXPECT_TRUE(names.empty());
        // A save after the removal must build the folder chain again and write the file.
        EXPECT_EQ(presets.save_preset("after", false), preset_manager::save_written);
        EXPECT_TRUE(fs::exists(file_of("after")));
        ASSERT_TRUE(presets.list_presets(names));
        EXPECT_EQ(names, std::vector<std::string>{"after"});
        // Clears the renamed copy and the new preset so the next case starts with an empty folder.
        fs::remove_all(parent + " (old)");
        presets.delete_preset("after");
    }
}

// The file system's limit on one name, with ".json" added to the preset's name.
TEST_F(preset_test, TheLongestNameTheFileSystemTakesIsSavedAndOneBytePastItIsNot)
{
    // _PC_NAME_MAX is the longest single name in bytes for this folder. If it is 255, longest is
    // 250 and a 251-byte name fails.
    const long name_max = ::pathconf(presets.get_presets_folder().c_str(), _PC_NAME_MAX);
    ASSERT_GT(name_max, 5);
    const std::size_t longest = static_cast<std::size_t>(name_max) - std::string(".json").size();
    const struct {
        std::string name;
        int result;
    } cases[] = {
        {std::string(longest, 'n'), preset_manager::save_written},
        // Two-byte characters count as two.
        {std::string(longest - 2, 'u') + "\xc3\xa9", preset_manager::save_written},
        {std::string(longest + 1, 'n'), preset_manager::save_not_written},
        {std::string(longest - 1, 'u') + "\xc3\xa9", preset_manager::save_not_written},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        // A written name must then answer save_exists without overwrite and save_written with it,
        // and its file must hold the plugin_name key.
        EXPECT_EQ(presets.save_preset(c.name, false), c.result);
        if (c.result == preset_manager::save_written) {
            EXPECT_EQ(presets.save_preset(c.name, false), preset_manager::save_exists);
            EXPECT_EQ(presets.save_preset(c.name, true), preset_manager::save_written) << "replaced in place";
            EXPECT_NE(read_text(file_of(c.name)).find("\"plugin_name\""), std::string::npos);
        }
    }
    // Only the two saved files, no temporary file left by any of the writes.
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(folder())) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{std::string(longest, 'n') + ".json",
                                               std::string(longest - 2, 'u') + "\xc3\xa9.json"}));
}

TEST_F(preset_test, SaveWritesTheTextAndRefusesToOverwriteUnlessAsked)
{
    // The value 12.5 appears as 12.500000, so the saved text prints param_value with six decimals
    // and a newline after it.
    rig.component->strength->set_value(12.5f, false);
    ASSERT_EQ(presets.save_preset("look", false), preset_manager::save_written);
    const std::string first = read_text(file_of("look"));
    EXPECT_NE(first.find("\"param_value\":12.500000\n"), std::string::npos);

    rig.component->strength->set_value(80.0f, false);
    // Without overwrite, the existing file stays byte for byte the same even though strength has
    // changed.
    EXPECT_EQ(presets.save_preset("look", false), preset_manager::save_exists);
    EXPECT_EQ(read_text(file_of("look")), first);

    EXPECT_EQ(presets.save_preset("look", true), preset_manager::save_written);
    EXPECT_NE(read_text(file_of("look")).find("\"param_value\":80.000000\n"), std::string::npos);
    // No temporary file is left next to it.
    std::vector<std::string> names;
    ASSERT_TRUE(presets.list_presets(names));
    EXPECT_EQ(names, std::vector<std::string>{"look"});
    // Exactly one entry is in the folder, and this count includes hidden temporary files that
    // listing skips.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

// Another editor or host saving the same name while this save builds its text.
TEST_F(preset_test, AFileThatTakesTheNameAfterTheCheckIsNotReplaced)
{
    const std::string theirs = "{\"theirs\":1}";
    // on_get_lut runs while save_preset builds its text, after its existence check. Writing the
    // file there plays another saver taking the name in between.
    rig.component->on_get_lut = [&] {
        ASSERT_FALSE(fs::exists(file_of("look"))) << "the check has been done";
        write_text(file_of("look"), theirs);
    };
    // The save must notice that the name was taken and answer save_exists rather than replace
    // their file.
    EXPECT_EQ(presets.save_preset("look", false), preset_manager::save_exists);
    EXPECT_EQ(read_text(file_of("look")), theirs);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1) << "no temporary file";

    // The toolbar's answer to the question: replaced then.
    rig.component->on_get_lut = nullptr;
    EXPECT_EQ(presets.save_preset("look", true), preset_manager::save_written);
    EXPECT_NE(read_text(file_of("look")).find("\"plugin_name\""), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

// A save without overwrite on file systems that lack the safe moves: it
// still saves, never replaces a file that took the name after the check,
// and leaves no temporary file; a move it cannot finish is a failed save.
TEST_F(preset_test, SavingANewNameWhereTheFileSystemRefusesTheSafeMoves)
{
    using links = refused_file_moves::links;
    const std::string theirs = "{\"theirs\":1}";
    const struct {
        const char* file_system;
        std::optional<links> refused;
        bool taken_meanwhile;
        int result;
    } cases[] = {
        {"with both safe moves", std::nullopt, false, preset_manager::save_written},
        {"with both safe moves", std::nullopt, true, preset_manager::save_exists},
        {"without RENAME_NOREPLACE", links::work, false, preset_manager::save_written},
        {"without RENAME_NOREPLACE", links::work, true, preset_manager::save_exists},
        {"without RENAME_NOREPLACE and hard links", links::refused, false, preset_manager::save_written},
        {"without RENAME_NOREPLACE and hard links", links::refused, true, preset_manager::save_exists},
        {"where the unlink after the link fails", links::unlink_after_fails, false, preset_manager::save_not_written},
    };
    // Each case removes the file first, sets the name-taking hook if the case asks for it, and
    // refuses the chosen file moves only during the save.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file_system) + (c.taken_meanwhile ? ", the name taken meanwhile" : ""));
        fs::remove(file_of("look"));
        rig.component->on_get_lut = [&] {
            if (c.taken_meanwhile) write_text(file_of("look"), theirs);
        };
        std::optional<refused_file_moves> refused;
        if (c.refused) refused.emplace(*c.refused);
        EXPECT_EQ(presets.save_preset("look", false), c.result);
        // The refusal ends right after the save, so the listing and reads below use the normal
        // file calls.
        refused.reset();

        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(folder())) files.push_back(e.path().filename().string());
        if (c.result == preset_manager::save_not_written) {
            EXPECT_TRUE(files.empty()) << "a temporary file or a half-made save is left";
            continue;
        }
        EXPECT_EQ(files, std::vector<std::string>{"look.json"}) << "no temporary file";
        if (c.taken_meanwhile) {
            EXPECT_EQ(read_text(file_of("look")), theirs);
        } else {
            EXPECT_NE(read_text(file_of("look")).find("\"plugin_name\""), std::string::npos);
        }
    }
}

TEST_F(preset_test, ListingCutsAtTheFirstJsonAndSkipsOtherFiles)
{
    const std::string f = presets.get_presets_folder();
    for (const char* name :
         {"a.json", "a.json.bak", "readme.txt", "b.JSON", "c.json.json", ".keep.json.123.1a2b.0.0.tmp"}) {
        write_text(f + "/" + name, "{}");
    }
    fs::create_directory(f + "/folder.json");
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(presets.list_presets(names));
    std::sort(names.begin(), names.end());
    // A temporary file of a save in progress is not a preset; a folder is not a file.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a", "c"}));

    // Long form: a leading dot, the target name, then dot-separated hex fields before .tmp. A name
    // without the leading dot, without the fields, or with non-hex zz is not a temporary.
    EXPECT_TRUE(is_replace_file_temporary(".x.json.99.ff.0.3.tmp"));
    EXPECT_FALSE(is_replace_file_temporary("x.json.99.ff.0.3.tmp"));
    EXPECT_FALSE(is_replace_file_temporary(".x.json.tmp"));
    EXPECT_FALSE(is_replace_file_temporary(".x.json.99.zz.0.3.tmp"));
    // The short form of today's writes: "." + 8 hex digits + ".tmp".
    EXPECT_TRUE(is_replace_file_temporary(".0123abcd.tmp"));
    // The short form needs a leading dot, exactly eight lower-case hex digits and .tmp at the very
    // end.
    EXPECT_FALSE(is_replace_file_temporary(".0123ABCD.tmp"));
    EXPECT_FALSE(is_replace_file_temporary(".0123abc.tmp"));
    EXPECT_FALSE(is_replace_file_temporary("x0123abcd.tmp"));
    EXPECT_FALSE(is_replace_file_temporary(".0123abcd.tmp.json"));
}

TEST_F(preset_test, DeleteRemovesOnlyThatPreset)
{
    ASSERT_EQ(presets.save_preset("one", false), 0);
    ASSERT_EQ(presets.save_preset("two", false), 0);
    presets.delete_preset("one");
    // Deleting a name that was never saved must leave the other file alone.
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
    // A snapshot of the whole APPDATA tree, compared after each unsafe name so that any file made
    // or removed anywhere is caught.
    const std::set<std::string> before = tree_of(appdata.path());

    // The unsafe names are empty, dot names, both kinds of path separator and control characters.
    // The NUL one is built with an explicit length of 8 so the string keeps the embedded zero.
    const std::string unsafe[] = {"",          ".",
                                  "..",        "../outside",
                                  "sub/name",  "..\\outside",
                                  "a\\b",      "line\nbreak",
                                  "tab\tname", std::string("nul\0name", 8),
                                  "bell\x07",  "del\x7f"};
    for (const std::string& name : unsafe) {
        // Overwrite is asked for, so the refusal cannot be the save_exists answer. delete_preset
        // of the same name must reach nothing either.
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
        // file_size_limit caps files at 256 bytes inside this scope, and the preset text is
        // larger, so the write fails partway.
        const test::file_size_limit full_disk(256);
        result = presets.save_preset("keep", true);
    }

    EXPECT_EQ(result, preset_manager::save_not_written);
    // The old file is intact and is the folder's only entry, so the failed write's temporary file
    // is gone as well.
    EXPECT_EQ(read_text(file_of("keep")), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

TEST_F(preset_test, AGoneComponentWritesNothing)
{
    ASSERT_EQ(presets.save_preset("keep", false), 0);
    const std::string old = read_text(file_of("keep"));
    // Detaching and dropping the rig releases the component. The manager then has no live
    // component, and both saves must refuse.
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
    // A manager built from an empty weak_ptr gives an empty folder, fails to list and refuses to
    // save.
    preset_manager orphan{std::weak_ptr<icomponent_v1>()};
    EXPECT_EQ(orphan.get_presets_folder(), "");
    std::vector<std::string> names;
    EXPECT_FALSE(orphan.list_presets(names));
    EXPECT_EQ(orphan.save_preset("x", false), preset_manager::save_not_written);

    // Once a live component exists, a new manager finds the folder, so the earlier empty answer
    // was not cached.
    auto rig = make_lut_component();
    EXPECT_EQ(preset_manager(rig.component).get_presets_folder(), appdata.path() + "/Zentaro/Plugin Presets/Lumivex");
}

TEST(PresetFolder, NoAppDataFolderMeansNoPresetsAndNothingAtTheRoot)
{
    // With APPDATA, XDG_DATA_HOME and HOME all unset there is no base folder. Nothing may be made
    // at the file system root instead.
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
    // Neither the probe preset nor a presets folder may have appeared at /.
    EXPECT_FALSE(fs::exists("/" + name + ".json"));
    EXPECT_FALSE(fs::exists("/Plugin Presets"));
}
