// Saves through the toolbar at the edges of what the file system takes, and
// after the presets folder went away while the editor was open: a preset is
// either written and listed or the user is told, in the host's language.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/effect/editor/toolbar_fixture.h"
#include "tests/effect/preset_fixture.h"

using zt1::test::preset_file;
using zt1::test::presets_folder;
using zt1::test::write_text;

namespace {

namespace fs = std::filesystem;

// Fixture for saves at the edges of what the file system takes; longest_name gives the length that
// still fits in the presets folder.
class ToolbarPresetSaves : public zt1::test::product_toolbar {
protected:
    // The longest preset name whose file name the presets folder takes.
    std::size_t longest_name() const
    {
        // pathconf gives the longest file name the folder's file system takes, or -1 when it
        // cannot tell. Five bytes are kept for the ".json" suffix, so a limit of 255 gives 250.
        // Any limit of 5 or less, -1 included, gives 0, which every test that uses it rejects with
        // ASSERT_GT.
        const long name_max = ::pathconf(presets_folder().c_str(), _PC_NAME_MAX);
        return name_max > 5 ? static_cast<std::size_t>(name_max) - 5 : 0;
    }
};

class GermanToolbarPresetSaves : public ToolbarPresetSaves {
protected:
    // Language 1 is the one whose box texts the German tests expect.
    GermanToolbarPresetSaves() { language = 1; }
};

TEST_F(ToolbarPresetSaves, TheLongestNameIsSavedListedAndOverwritten)
{
    const std::size_t longest = longest_name();
    ASSERT_GT(longest, 0u);
    // Exactly at the limit, so the file name with ".json" fills the folder's name length to the
    // byte.
    const std::string name(longest, 'n');
    save_as(name);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    EXPECT_EQ(preset_files(), std::vector<std::string>{name + ".json"});
    EXPECT_EQ(rig->current_title(), name);

    // The overwrite writes beside the existing file too.
    set("Angle", 33.0f);
    // A second save of the same name asks the overwrite question. The load of 33 below shows the
    // answer let the write through.
    save_as(name);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Preset exists already. Overwrite file?") << "and no failure after the OK";
    EXPECT_EQ(preset_files(), std::vector<std::string>{name + ".json"});
    set("Angle", 0.0f);
    // Angle is set back to 0 first, so the 33 can only come from the file.
    ASSERT_TRUE(rig->choose_preset(name));
    EXPECT_EQ(value("Angle"), 33.0f);
}

TEST_F(ToolbarPresetSaves, ASaveThatWritesNothingNamesThePreset)
{
    const std::size_t longest = longest_name();
    ASSERT_GT(longest, 0u);
    // Each case names a preset and a step run before the save. The second name is one short of the
    // limit in ASCII plus a two-byte character, so it also ends one byte past the limit: the limit
    // counts bytes, not characters.
    const struct {
        const char* why;
        std::string name;
        std::function<void()> before;
    } cases[] = {
        {"one byte past the longest name", std::string(longest + 1, 'n'), [] {}},
        {"one byte past it with a two-byte character", std::string(longest - 1, 'n') + "\xc3\xa9", [] {}},
        {"the presets folder is a file", "warm",
         [] {
             // A plain file where the folder should be makes the write fail whatever the name.
             fs::remove_all(presets_folder());
             write_text(presets_folder(), "not a folder");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Cleared for each case, so the size check counts only this save's box.
        boxes.boxes.clear();
        c.before();
        save_as(c.name);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "Error saving preset (" + c.name + ")");
        EXPECT_EQ(boxes.boxes[0].caption, "Lumivex");
        EXPECT_EQ(boxes.boxes[0].buttons, std::vector<std::string>{"OK"});
        EXPECT_EQ(toolbar->getNameField()->getText(), c.name) << "the user may mend the name";
        // Only the title and the separator are listed, so no failed name reaches the menu.
        EXPECT_EQ(rig->menu_titles(), (std::vector<std::string>{"Preset:", "-"}));
    }
    // The last case leaves a file at the folder's path; it is removed here.
    fs::remove(presets_folder());
}

TEST_F(ToolbarPresetSaves, AFolderRemovedOrRenamedWhileTheEditorIsOpenIsMadeAgain)
{
    // Taken once, before any rename, because the lambda below captures it by reference.
    const std::string parent = fs::path(presets_folder()).parent_path().string();
    const struct {
        const char* how;
        std::function<void()> take_away;
    } cases[] = {
        {"removed", [] { fs::remove_all(presets_folder()); }},
        {"its parent renamed",
         [&] {
             // A leftover " (old)" folder from an earlier case is removed first, because a rename
             // onto a folder that is not empty fails.
             fs::remove_all(parent + " (old)");
             fs::rename(parent, parent + " (old)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // "before" makes sure the folder exists and holds a preset when it is taken away.
        save_as("before");
        c.take_away();
        boxes.boxes.clear();
        save_as("after");
        EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
        EXPECT_TRUE(fs::exists(preset_file("after")));
        // "before" went with the folder, so only "after" is listed.
        EXPECT_EQ(rig->menu_titles(), (std::vector<std::string>{"Preset:", "-", "after"}));
        EXPECT_EQ(rig->current_title(), "after");

        // A new editor lists the folder without "Error loading presets".
        c.take_away();
        // The folder is taken away again, and the menu is listed as a new editor would list it.
        toolbar->updatePresetMenu();
        EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
        EXPECT_EQ(rig->menu_titles(), (std::vector<std::string>{"Preset:", "-"}));
        fs::remove_all(parent + " (old)");
    }
}

TEST_F(GermanToolbarPresetSaves, TheFailureSpeaksTheHostsLanguage)
{
    // One byte past the limit, so the save fails and the German error text is shown.
    const std::string name(longest_name() + 1, 'n');
    save_as(name);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Fehler beim Speichern des Presets (" + name + ")");
    EXPECT_EQ(boxes.boxes[0].buttons, std::vector<std::string>{"OK"});
}

}  // namespace
