// Presets through the toolbar: saved, overwritten, chosen, refused and deleted,
// with the boxes the user sees.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/ccomponent_v1.h"
#include "platform/vstgui/cmodal_dialog.h"
#include "platform/vstgui/ctext_button.h"
#include "platform/vstgui/message_box_view.h"
#include "platform/win32/window_test_hooks.h"
#include "tests/effect/editor/toolbar_fixture.h"
#include "tests/effect/preset_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/window_mode.h"
#include "tests/theme/theme_test_tables.h"
#include "theme/lumivex_theme_state_serializer_v1.h"

using namespace VSTGUI;
using namespace zt1;
using zt1::test::preset_file;
using zt1::test::presets_folder;
using zt1::test::read_text;
using zt1::test::write_text;

namespace {

// Shared with the on-screen test, which reads the same text out of the kit's box.
const std::string overwrite_question = "Preset exists already. Overwrite file?";
// One text serves both refusals: an unsafe name typed for a save, and a listed name that is unsafe
// to delete.
const std::string unsafe_name_message =
    "This name cannot be used for a preset: it must not be \".\" or \"..\" and must not contain \"/\", \"\\\" or "
    "control characters.";

class ToolbarPresets : public zt1::test::product_toolbar {
protected:
    // Records one edit of the angle, as the editor's hooks do around a slider move.
    void edit_angle(float v)
    {
        // record_history_step(true) before the change and (false) after it bracket the change as
        // one undo step. A plain set() outside such a pair records none.
        component->record_history_step(true);
        set("Angle", v);
        component->record_history_step(false);
    }
};

class GermanToolbarPresets : public ToolbarPresets {
protected:
    // Language 1 selects the German texts checked below.
    GermanToolbarPresets() { language = 1; }
};

}  // namespace

TEST_F(ToolbarPresets, SavedListedChosenAndLoadedAsOneUndoStep)
{
    set("Angle", 123.0f);
    save_as("warm");
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(std::filesystem::exists(preset_file("warm")));
    EXPECT_EQ(rig->menu_titles(), (std::vector<std::string>{"Preset:", "-", "warm"}));
    EXPECT_EQ(rig->current_title(), "warm");
    // After a save the name field goes back to the title, while the menu's current entry is the
    // saved preset.
    EXPECT_EQ(toolbar->getNameField()->getText(), "Preset:");
    EXPECT_TRUE(rig->delete_enabled());

    save_as("cold");
    EXPECT_EQ(rig->menu_titles(), (std::vector<std::string>{"Preset:", "-", "cold", "warm"})) << "in byte order";

    // Any change of a parameter leaves no preset current for deleting.
    set("Angle", 10.0f);
    // A changed parameter leaves no preset current, so delete is disabled.
    EXPECT_FALSE(rig->delete_enabled());

    ASSERT_TRUE(rig->choose_preset("warm"));
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    EXPECT_EQ(value("Angle"), 123.0f);
    EXPECT_EQ(toolbar->getNameField()->getText(), "Preset:");
    EXPECT_TRUE(rig->delete_enabled()) << "enabled again after the load's own parameter changes";

    // The refresh count is taken before the undo, so exactly one refresh is checked for the one
    // undo.
    const std::size_t refreshes = host->count(event_refresh);
    rig->click(toolbar->getUndoButton());
    EXPECT_EQ(value("Angle"), 10.0f);
    EXPECT_EQ(host->count(event_refresh), refreshes + 1);
    rig->click(toolbar->getUndoButton());
    EXPECT_EQ(value("Angle"), 10.0f) << "the load was one step";
    // Redo brings back the whole load, 123, in one step.
    rig->click(toolbar->getRedoButton());
    EXPECT_EQ(value("Angle"), 123.0f);
}

TEST_F(ToolbarPresets, ChoosingThePresetTitleDoesNothing)
{
    set("Angle", 50.0f);
    save_as("a");
    set("Angle", 60.0f);
    // The title is not a preset: parameters stay at 60, no box is shown, and nothing becomes
    // current to delete.
    ASSERT_TRUE(rig->choose_preset("Preset:"));
    EXPECT_EQ(value("Angle"), 60.0f);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(rig->delete_enabled());
}

TEST_F(ToolbarPresets, AnExistingPresetIsOverwrittenOnlyAfterTheQuestion)
{
    set("Angle", 123.0f);
    save_as("warm");
    const std::string first = read_text(preset_file("warm"));

    set("Angle", 45.0f);
    // answer_with sets the answer for the next box; Cancel must leave the file byte for byte as it
    // was.
    boxes.answer_with("Cancel");
    save_as("warm");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, overwrite_question);
    EXPECT_EQ(boxes.boxes[0].caption, "Lumivex");
    EXPECT_EQ(boxes.boxes[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(boxes.boxes[0].owner, rig->editor_window->get_native_handle());
    EXPECT_EQ(read_text(preset_file("warm")), first);
    EXPECT_EQ(toolbar->getNameField()->getText(), "warm") << "the typed name stays after a cancel";

    boxes.answer_with("OK");
    // The name typed before the cancel is still in the field, so clicking save alone asks again.
    // Boxes add up, so the count of 2 means a second question was asked and this time it let the
    // write through.
    rig->click(toolbar->getSaveButton());
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_NE(read_text(preset_file("warm")), first);
    EXPECT_EQ(rig->current_title(), "warm");

    set("Angle", 0.0f);
    // Angle is set to 0 first, so loading 45 proves the overwrite held the new state.
    ASSERT_TRUE(rig->choose_preset("warm"));
    EXPECT_EQ(value("Angle"), 45.0f);
}

TEST_F(ToolbarPresets, DeletedOnlyAfterTheQuestion)
{
    // Saving "b" last makes it the current entry, so delete targets it and not "a".
    save_as("a");
    save_as("b");
    ASSERT_EQ(rig->current_title(), "b");

    boxes.answer_with("Cancel");
    rig->click(toolbar->getDeleteButton());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Are you sure you want to delete the selected preset (b)?");
    EXPECT_EQ(boxes.boxes[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_TRUE(std::filesystem::exists(preset_file("b")));

    // Asked again, as the count of 2 shows; this time "b" is deleted and "a" stays.
    rig->click(toolbar->getDeleteButton());
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(preset_file("b")));
    EXPECT_TRUE(std::filesystem::exists(preset_file("a")));
    EXPECT_EQ(rig->menu_titles(), (std::vector<std::string>{"Preset:", "-", "a"}));
    EXPECT_EQ(rig->current_title(), "Preset:");
    EXPECT_EQ(toolbar->getNameField()->getText(), "Preset:");

    // With "Preset:" current there is nothing to delete.
    rig->click(toolbar->getDeleteButton());
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

TEST_F(ToolbarPresets, WithoutANameNothingIsSavedAndTheFieldShowsTheCurrentEntry)
{
    save_as("kept");
    // Both the empty name and the title count as no name. The field then shows the current entry,
    // "kept", and nothing is written.
    for (const std::string name : {"", "Preset:"}) {
        rig->type_name(name);
        rig->click(toolbar->getSaveButton());
        EXPECT_EQ(toolbar->getNameField()->getText(), "kept") << "after \"" << name << "\"";
    }
    EXPECT_EQ(preset_files(), std::vector<std::string>{"kept.json"});
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ToolbarPresets, UnsafeNamesShowAMessageAndWriteNothing)
{
    save_as("kept");
    const std::string kept = read_text(preset_file("kept"));
    const std::string parent = std::filesystem::path(presets_folder()).parent_path().string();
    const std::vector<std::string> unsafe = {
        "../escape", "sub/name", "back\\slash", "..", ".", "tab\tname", std::string("nul\0byte", 8), "line\nbreak"};
    for (const std::string& name : unsafe) {
        boxes.boxes.clear();
        rig->type_name(name);
        rig->click(toolbar->getSaveButton());
        ASSERT_EQ(boxes.boxes.size(), 1u) << name;
        EXPECT_EQ(boxes.boxes[0].text, unsafe_name_message);
        EXPECT_EQ(boxes.boxes[0].buttons, std::vector<std::string>{"OK"});
        EXPECT_EQ(toolbar->getNameField()->getText(), name) << "the user may mend the name";
    }
    EXPECT_EQ(preset_files(), std::vector<std::string>{"kept.json"});
    // "../escape" would have landed beside the presets folder; nothing is written there.
    EXPECT_FALSE(std::filesystem::exists(parent + "/escape.json"));
    EXPECT_EQ(read_text(preset_file("kept")), kept);

    // A file whose name lists as ".." is never handed to the delete.
    write_text(presets_folder() + "/...json", kept);
    toolbar->updatePresetMenu();
    ASSERT_TRUE(toolbar->selectPreset(".."));
    boxes.boxes.clear();
    rig->click(toolbar->getDeleteButton());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, unsafe_name_message);
    EXPECT_EQ(preset_files(), (std::vector<std::string>{"...json", "kept.json"}));
}

TEST_F(ToolbarPresets, ANameHoldingJsonIsSavedButNotFoundAgain)
{
    // The menu lists this file as "mix", so the saved name matches no entry: none becomes current
    // and delete stays disabled.
    save_as("mix.json");
    EXPECT_TRUE(std::filesystem::exists(preset_file("mix.json")));
    EXPECT_EQ(rig->menu_titles(), (std::vector<std::string>{"Preset:", "-", "mix"}));
    EXPECT_EQ(rig->current_title(), "Preset:");
    EXPECT_EQ(toolbar->getNameField()->getText(), "mix.json");
    EXPECT_FALSE(rig->delete_enabled());
}

TEST_F(ToolbarPresets, AProblemReportedByTheCheckIsShownAndNothingLoads)
{
    save_as("foreign");
    // The state names a theme the store does not have; its name holds what looks like a language section.
    auto theme = std::make_shared<lumivex_theme_v1>("Warm {de:Kalt}", 3, 0x0f0e0d0cu);
    theme->add_anchor_lut(zt1::test::random_table(5), 0.0f);
    theme->add_anchor_lut(zt1::test::random_table(6), 180.0f);
    std::vector<std::uint8_t> state = component->get_state();
    // The byte at the end of the base component's state is set to 1, and the theme is written
    // right after it. The check reads that theme and refuses it, because the store does not have
    // it.
    const std::size_t flag_at = component->ccomponent_v1::get_state_size();
    ASSERT_TRUE(lumivex_theme_state_serializer_v1::write_theme_to_vector(*theme, state, flag_at + 1));
    state[flag_at] = 1;
    ASSERT_TRUE(zt1::test::replace_preset_state(preset_file("foreign"), state));

    set("Angle", 77.0f);
    ASSERT_TRUE(rig->choose_preset("foreign"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "Cannot load preset: Saved data contains theme \"Warm {de:Kalt}\", which is not available.");
    EXPECT_EQ(boxes.boxes[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(value("Angle"), 77.0f);
    EXPECT_EQ(toolbar->getNameField()->getText(), "Preset:");
    // The refused preset still becomes the current entry, so it can be deleted.
    EXPECT_TRUE(rig->delete_enabled()) << "the refused preset can still be deleted";
}

TEST_F(ToolbarPresets, AFailedLoadStillClosesItsHistoryStep)
{
    const float before = value("Angle");
    save_as("other");
    // Passes the check, but names another product: the load refuses it.
    std::string text = read_text(preset_file("other"));
    // The product name in the file is swapped as text, so the check still passes and only the load
    // refuses it.
    const std::string name_member = "\"plugin_name\":\"Lumivex\"";
    ASSERT_NE(text.find(name_member), std::string::npos);
    text.replace(text.find(name_member), name_member.size(), "\"plugin_name\":\"Someone Else\"");
    write_text(preset_file("other"), text);

    edit_angle(40.0f);
    // The edit is undone, leaving a redo step that the failed load's step must replace.
    rig->click(toolbar->getUndoButton());
    ASSERT_EQ(value("Angle"), before);

    ASSERT_TRUE(rig->choose_preset("other"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Error loading preset");
    EXPECT_EQ(value("Angle"), before);
    EXPECT_EQ(toolbar->getNameField()->getText(), "Preset:");

    // The step holds the state after the failed load, not the edit undone before it.
    rig->click(toolbar->getUndoButton());
    EXPECT_EQ(value("Angle"), before);
    rig->click(toolbar->getRedoButton());
    // Redo also gives the old value, not 40, so the undone edit's redo was dropped when the failed
    // load closed its step.
    EXPECT_EQ(value("Angle"), before);
}

TEST_F(ToolbarPresets, AFolderThatCannotBeListedIsReported)
{
    save_as("a");
    std::filesystem::remove_all(presets_folder());
    // A file in the folder's place cannot be listed, so updatePresetMenu reports it and the menu
    // keeps only the title and separator.
    write_text(presets_folder(), "not a folder");
    toolbar->updatePresetMenu();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Error loading presets");
    EXPECT_EQ(rig->menu_titles(), (std::vector<std::string>{"Preset:", "-"}));
    std::filesystem::remove(presets_folder());
}

TEST_F(GermanToolbarPresets, TheBoxesSpeakTheHostsLanguage)
{
    save_as("warm");
    // The answers are set in box order: the overwrite question, then the delete of "warm", which
    // is current after the first save. The unsafe name "a/b" then gives the third box.
    boxes.answer_with("Abbrechen");
    save_as("warm");
    boxes.answer_with("Abbrechen");
    rig->click(toolbar->getDeleteButton());
    save_as("a/b");
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[0].text, "Preset existiert bereits. Datei überschreiben?");
    EXPECT_EQ(boxes.boxes[0].buttons, (std::vector<std::string>{"OK", "Abbrechen"}));
    EXPECT_EQ(boxes.boxes[1].text, "Soll das ausgewählte Preset (warm) gelöscht werden?");
    EXPECT_EQ(boxes.boxes[2].text,
              "Dieser Name kann nicht für ein Preset verwendet werden: Er darf nicht \".\" oder \"..\" sein und "
              "weder \"/\" noch \"\\\" noch Steuerzeichen enthalten.");
}

// The kit draws the question in a window of its own over the editor; a click answers it.
class ToolbarPresetsOnScreen : public ToolbarPresets {
protected:
    void SetUp() override
    {
        // These tests show real windows, so without a display they are skipped before the fixture
        // is set up.
        if (!zt1::win32::test::has_display()) GTEST_SKIP() << "no X server";
        ToolbarPresets::SetUp();
    }
};

TEST_F(ToolbarPresetsOnScreen, TheOverwriteQuestionIsAnsweredInTheKitsBox)
{
    set("Angle", 123.0f);
    save_as("warm");
    const std::string first = read_text(preset_file("warm"));
    set("Angle", 45.0f);

    // No scripted answers: the kit's own box comes up.
    const auto scripted = zt1::win32::set_message_box_presenter({});
    std::vector<std::string> lines;
    zt1::test::DialogScript script;
    // Runs inside the box's modal loop: it reads the lines, checks the owner window, and clicks
    // button 0 (OK). The view's centre is scaled by the frame's zoom to get window pixels.
    script.thenDo([&](CModalDialog& d) {
        auto* box = dynamic_cast<MessageBoxView*>(d.getFrame()->getView(0));
        ASSERT_NE(box, nullptr);
        lines = box->getLines();
        EXPECT_EQ(d.getOwner(), rig->editor_window->get_native_handle());
        const CPoint c = box->getButton(0)->getViewSize().getCenter();
        const double z = d.getFrame()->getZoom();
        zt1::win32::test::mouse_click(static_cast<HWND>(d.getWindow()), zt1::win32::test::mouse_button::left,
                                      static_cast<int>(c.x * z), static_cast<int>(c.y * z));
    });
    save_as("warm");
    zt1::win32::set_message_box_presenter(scripted);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(lines, std::vector<std::string>{overwrite_question});
    EXPECT_NE(read_text(preset_file("warm")), first) << "OK overwrote the file";
}
