// The editor's toolbar at work inside the whole editor, on the real
// component and through the window as the user's input arrives: undo and
// redo of the panel's edits, reset, reset and close, the bypass switch kept
// in step, presets and the LUT export.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "effect/controls/czt_button.h"
#include "effect/controls/czt_color_wheel_xy_pad.h"
#include "effect/controls/czt_progress_bar.h"
#include "effect/controls/czt_rounded_grey_slider.h"
#include "effect/editor/czt_plugin_toolbar.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/cvstgui_timer.h"
#include "platform/vstgui/generic_option_menu.h"
#include "tests/effect/editor/editor_session.h"
#include "theme/lut_argb_dynamic.h"
#include "theme/lut_files.h"

using namespace zt1;
using namespace VSTGUI;

namespace {

// Each helper works through simulated input on the open window, so a test takes the same mouse and
// timer path as a user; open_editor must have run before any of them is used.
class EditorWorkflow : public zt1::test::editor_session {
protected:
    CZTPluginToolbar* toolbar() const { return ui->get_toolbar(); }
    void press_button(CZTButton* button)
    {
        // ASSERT_NE returns only from this helper: on a null button the click is skipped and the
        // failure recorded, while the calling test goes on.
        ASSERT_NE(button, nullptr);
        click(centre_of(button));
    }
    // One interval of the toolbar's timer goes by, then one pass of the
    // adapter's loop: the timer is due and ticks once.
    void one_tick()
    {
        // The extra 2 ms keeps the sleep past the fire time, so with a 50 ms timer the idle pass
        // runs after 52 ms and cannot come just before the tick is due.
        std::this_thread::sleep_for(std::chrono::milliseconds(toolbar()->getTimer()->getFireTime() + 2));
        ui->idle();
    }

    void set(const char* name, float v)
    {
        // Changes the parameter on the component itself, past every control: the descriptor is
        // copied, its float value replaced and the copy written back. The name must be one the
        // component has.
        auto p = component->get_parameter_by_name(name);
        parameter_descriptor d = p->get_descriptor();
        d.value.f = v;
        p->set_descriptor(d, true);
    }
    void save_preset(const std::string& name)
    {
        // Whatever question the Save button raises is answered with the answer given to boxes
        // beforehand, so a test prepares boxes before calling this.
        toolbar()->getNameField()->setText(name);
        press_button(toolbar()->getSaveButton());
    }
    // The preset menu opened at its arrow and the entry of that title clicked.
    bool choose_preset(const std::string& title)
    {
        COptionMenu* menu = toolbar()->getPresetMenu();
        const CRect r = menu->getViewSize();
        // The click lands 8 points left of the menu's right edge at mid-height, on the arrow, in
        // frame coordinates; further left the name field would take it.
        click(in_frame(menu, {r.right - 8, r.getCenter().y}));
        // The popup opens on a later idle pass, so this idles for up to two seconds and gives
        // false if it never opens.
        if (!idle_until([&] { return menu->isPopupOpen(); }, std::chrono::seconds(2))) return false;
        for (std::int32_t i = 0; i < menu->getNbEntries(); ++i) {
            // Separators are skipped and the first entry whose title matches wins, so of two
            // entries with one title the upper one is chosen.
            if (menu->getEntry(i)->isSeparator() || menu->getEntry(i)->getTitle() != title) continue;
            // The entry's rectangle comes from the open popup rather than from the menu, because
            // the popup is where the entries are drawn.
            click(menu->getOpenPopup()->getEntryRect(i).getCenter());
            // The choice counts only once the popup has closed again within two seconds.
            return idle_until([&] { return !menu->isPopupOpen(); }, std::chrono::seconds(2));
        }
        // No entry has that title: false, with the popup still open.
        return false;
    }
    std::string preset_path(const std::string& name) const
    {
        // The name goes into the file name as given, with .json appended, under the session's
        // appdata folder.
        return appdata / ("Zentaro/Plugin Presets/Lumivex/" + name + ".json");
    }
};

TEST_P(EditorWorkflow, UndoRedoAndResetOfThePanelsEdits)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    const CPoint centre = centre_of(ui->get_color_wheel());
    // A drag 100 points right of the wheel's centre sets Angle and Strength together; Strength
    // above 30 shows the drag was a real edit.
    drag(centre, {centre.x + 100, centre.y});
    const float angle = value_of("Angle");
    const float strength = value_of("Strength");
    ASSERT_GT(strength, 30);
    // In the side panel the Chroma row starts at y 548, below the frame's 528-point height, so the
    // panel is scrolled before its handle can be reached.
    scroll_side_panel_down();
    CZTRoundedGreySlider* chroma = ui->get_sliders()[1];
    // The handle rectangle is in the slider's own coordinates and is turned into frame coordinates
    // before the drag starts on it.
    const CPoint grab = in_frame(chroma, chroma->calculateHandleRect(chroma->getValueNormalized()).getCenter());
    // Sixty points left pulls Chroma down from its starting 100; a value under 90 shows the drag
    // moved it.
    drag(grab, {grab.x - 60, grab.y});
    const float moved = value_of("Chroma");
    ASSERT_LT(moved, 90);

    // Each button step is one edit; the controls follow.
    press_button(toolbar()->getUndoButton());
    // The first undo takes back only the slider drag: Chroma returns to 100 while Strength keeps
    // its dragged value, so the two drags are separate steps.
    EXPECT_EQ(value_of("Chroma"), 100);
    EXPECT_FLOAT_EQ(chroma->getValue(), 100);
    EXPECT_EQ(value_of("Strength"), strength);
    // The second undo takes back the whole wheel drag at once: Angle and Strength both return to
    // 0, and the wheel shows it.
    press_button(toolbar()->getUndoButton());
    EXPECT_EQ(value_of("Angle"), 0);
    EXPECT_EQ(value_of("Strength"), 0);
    EXPECT_EQ(ui->get_color_wheel()->getStrength(), 0);
    // Redo replays the steps in their first order, the wheel drag and then the slider drag.
    press_button(toolbar()->getRedoButton());
    EXPECT_EQ(value_of("Angle"), angle);
    EXPECT_EQ(value_of("Strength"), strength);
    EXPECT_EQ(ui->get_color_wheel()->getStrength(), strength);
    press_button(toolbar()->getRedoButton());
    EXPECT_EQ(value_of("Chroma"), moved);

    // Reset goes back to the values the component started with; the editor stays.
    press_button(toolbar()->getResetButton());
    // Reset restores every edited parameter, not just the last step, and the window stays open,
    // unlike with reset and close.
    EXPECT_EQ(value_of("Angle"), 0);
    EXPECT_EQ(value_of("Strength"), 0);
    EXPECT_EQ(value_of("Chroma"), 100);
    EXPECT_FLOAT_EQ(chroma->getValue(), 100);
    EXPECT_TRUE(ui->is_open());
}

// Hue 40 is set before the editor opens and so is the value reset and close returns to; the 170
// set later is the change it must take back.
TEST_P(EditorWorkflow, ResetAndCloseGoesBackToTheOpeningAndTheEditorCloses)
{
    set("Hue", 40);
    // The manifest lists one theme whose file route holds, so the download is still running and
    // the progress bar visible when the editor closes.
    zt1::test::http_route manifest;
    manifest.body = R"({"00005a5a": 1})";
    server.set_route("/manifest.json", manifest);
    zt1::test::http_route held;
    held.hold = true;
    server.set_route("/00/00/5a5a.lvx", held);
    ASSERT_NO_FATAL_FAILURE(open_editor());
    ASSERT_TRUE(idle_until([&] { return ui->get_progress_bar()->isVisible(); }));

    drag(centre_of(ui->get_color_wheel()), {centre_of(ui->get_color_wheel()).x, 150});
    set("Hue", 170);
    // Bypass is switched on through the toolbar so that the close can be seen to turn it off
    // again.
    press_button(toolbar()->getBypassButton());
    ASSERT_TRUE(component->get_bypass());
    press_button(toolbar()->getResetAndCloseButton());
    // The button closes the window only; the values are back to those at opening, Hue 40 and
    // Strength 0.
    EXPECT_FALSE(editor_window->is_open());
    EXPECT_EQ(value_of("Hue"), 40) << "the value the editor opened with";
    EXPECT_EQ(value_of("Strength"), 0);

    // The adapter's loop sees the window gone and closes the view.
    ui->close();
    // Closing the view turns bypass off and cancels the held download, whose percentage then reads
    // -1.
    EXPECT_FALSE(component->get_bypass());
    EXPECT_EQ(get_lumivex_vault()->get_download_percentage(), -1.0f);
}

TEST_P(EditorWorkflow, TheBypassSwitchFollowsTheComponentWithinOneTick)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    CZTButton* bypass = toolbar()->getBypassButton();
    ASSERT_NE(bypass, nullptr);
    // The switch follows the component only when the timer ticks, so one tick passes before the
    // first check.
    one_tick();
    EXPECT_EQ(bypass->getValue(), 1.0f) << "on: the effect renders";
    // Value 1 means the effect renders and 0 means bypassed; bypass goes on, off, on so each tick
    // has a change to pick up.
    for (const bool off : {true, false, true}) {
        component->set_bypass(off);
        one_tick();
        EXPECT_EQ(bypass->getValue(), off ? 0.0f : 1.0f) << off;
    }
    // After the loop bypass is on, so the press turns it off; the component changes at once, the
    // switch only on the next tick.
    press_button(bypass);
    EXPECT_FALSE(component->get_bypass());
    one_tick();
    EXPECT_EQ(bypass->getValue(), 1.0f);
}

TEST_P(EditorWorkflow, PresetsSavedOverwrittenLoadedAndDeleted)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    set("Angle", 123);
    // The first save under a new name asks nothing, so no box is shown.
    save_preset("warm");
    EXPECT_TRUE(boxes.boxes.empty());
    ASSERT_TRUE(std::filesystem::exists(preset_path("warm")));

    // Overwritten only after the question: first cancelled, then confirmed.
    set("Angle", 45);
    // Prepared before the save: the last button, which cancels, answers the overwrite question.
    boxes.answer_last();
    save_preset("warm");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Preset exists already. Overwrite file?");
    EXPECT_EQ(boxes.boxes[0].buttons.size(), 2u);
    set("Angle", 0);
    // Angle is zeroed before the load so the loaded value can be told apart from the current one.
    ASSERT_TRUE(choose_preset("warm"));
    EXPECT_EQ(value_of("Angle"), 123) << "the cancelled save kept the file";
    set("Angle", 45);
    // The first button confirms, so the file now holds 45.
    boxes.answer_first();
    save_preset("warm");
    ASSERT_EQ(boxes.boxes.size(), 2u);
    set("Angle", 0);
    ASSERT_TRUE(choose_preset("warm"));
    EXPECT_EQ(value_of("Angle"), 45);
    EXPECT_EQ(ui->get_color_wheel()->getAngle(), 45) << "the wheel shows the loaded value";

    // Deleted only after the question.
    boxes.answer_last();
    // With the last button prepared the question is cancelled and the file stays; the question
    // names warm, the preset last loaded.
    press_button(toolbar()->getDeleteButton());
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[2].text, "Are you sure you want to delete the selected preset (warm)?");
    EXPECT_TRUE(std::filesystem::exists(preset_path("warm")));
    boxes.answer_first();
    // Confirmed with the first button, the file is removed.
    press_button(toolbar()->getDeleteButton());
    EXPECT_FALSE(std::filesystem::exists(preset_path("warm")));
}

TEST_P(EditorWorkflow, TheLutExportWritesTheFileThatOurReaderReadsBack)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    const CPoint centre = centre_of(ui->get_color_wheel());
    // The diagonal drag is the edit to export; the render-setup event is posted before the
    // component's table is read.
    drag(centre, {centre.x - 60, centre.y + 90});
    host->post_event(host_event(event_render_setup, invalid_id));
    const lut_argb_dynamic expected = lut_argb_dynamic::from_lut_argb32(component->get_table()).resample(17);
    // The corner at red index 16 is compared with r 1, g 0, which the message takes as the
    // identity's value there; a sum over 0.01 shows the drag changed it.
    ASSERT_GT(std::fabs(expected.get_point(16, 0, 0).r - 1.0f) + std::fabs(expected.get_point(16, 0, 0).g), 0.01f)
        << "the table must not be the identity";

    const zt1::test::scoped_temp_folder out;
    // A lowercase known extension is kept whatever type is picked, while upper.CUBE is no known
    // one and gets .cube added.
    struct Case {
        const char* chosen;
        int type;  // 0 Cube LUT, 1 3DL LUT
        const char* written;
        bool cube;
    } cases[] = {
        {"look", 0, "look.cube", true},
        {"look", 1, "look.3dl", false},
        {"kept.3dl", 0, "kept.3dl", false},
        {"upper.CUBE", 0, "upper.CUBE.cube", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The selector's answer is prepared before the button opens it.
        files.answer_with(CNewFileSelector::Answer{{out / c.chosen}, c.type});
        press_button(toolbar()->getExportButton());
        // The export finishes on later idle passes; the flag clearing marks it done.
        ASSERT_TRUE(idle_until([&] { return !toolbar()->isExportRequested(); }));
        const std::string written = out / c.written;
        ASSERT_TRUE(std::filesystem::exists(written));
        bool ok = false;
        const lut_argb_dynamic read = c.cube ? read_cube_lut(written, &ok) : read_3dl_lut(written, &ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(read.edge, 17u);
        // The 3DL file holds integers 0 to 1023.
        const float tolerance = c.cube ? 0.0001f : 2.0f / 1023.0f;
        float worst = 0;
        // Both tables have edge 17, so 17 × 17 × 17 = 4913 points are compared index by index,
        // channel by channel.
        for (std::size_t i = 0; i < expected.points.size(); ++i) {
            worst = std::max({worst, std::fabs(read.points[i].r - expected.points[i].r),
                              std::fabs(read.points[i].g - expected.points[i].g),
                              std::fabs(read.points[i].b - expected.points[i].b)});
        }
        EXPECT_LE(worst, tolerance);
    }
    // No file carries the bare upper.CUBE name: the extension was added, not kept.
    EXPECT_FALSE(std::filesystem::exists(out / "upper.CUBE"));
    EXPECT_TRUE(boxes.boxes.empty());
    // One file request per case, the first a save dialog; a successful export shows no message
    // box.
    ASSERT_EQ(files.requests.size(), std::size(cases));
    EXPECT_EQ(files.requests[0].style, CNewFileSelector::kSelectSaveFile);
}

LUMIVEX_WINDOW_MODES(EditorWorkflow);

}  // namespace
