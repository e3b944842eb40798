// The whole editor on the real component, headless and in a real window
// under the X server: its layout, the controls' edits and undo steps, the
// theme menu, the folder import, the download's progress and closing.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "effect/controls/czt_button.h"
#include "effect/controls/czt_color_wheel_xy_pad.h"
#include "effect/controls/czt_image_preview.h"
#include "effect/controls/czt_progress_bar.h"
#include "effect/controls/czt_rounded_grey_slider.h"
#include "effect/controls/czt_scroll_view.h"
#include "effect/editor/czt_plugin_toolbar.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/cscroll_view.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/ctext_label.h"
#include "platform/vstgui/generic_option_menu.h"
#include "tests/effect/editor/editor_session.h"
#include "tests/platform/vstgui/geometry_print.h"
#include "tests/theme/theme_folder_fixture.h"

using namespace zt1;
using namespace VSTGUI;
namespace hooks = zt1::win32::test;

namespace {

// The uid of Spectrum, the theme selected when the editor opens; undoing a theme change comes back
// to it.
constexpr std::uint32_t spectrum_uid = 1;

// EditorView adds nothing to the session; its tests call the component, the view and the input
// helpers directly.
class EditorView : public zt1::test::editor_session {};

TEST_P(EditorView, EveryRectangleAtTheMinimumSize)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    CFrame* frame = ui->get_frame();
    // Every expected rectangle is in points at zoom 1, so a scaled frame would fail each row.
    ASSERT_EQ(frame->getZoom(), 1.0);
    ASSERT_EQ(ui->get_color_wheel()->getBackground(), ui->get_wheel_bitmap());
    ASSERT_EQ(ui->get_sliders().size(), 3u);

    struct Row {
        const char* name;
        const CView* view;
        CRect expected;
    };
    // The slider rows reach y 646, past the side panel's 464 visible points (528 − 64), so they
    // lie in scrolled content. The theme name field ends 24 points short of the menu, leaving its
    // arrow uncovered, and the progress bar and the updated notice share one place.
    const Row rows[] = {
        {"frame", frame, CRect(0, 0, 1024, 528)},
        {"preview scroller", static_cast<const CView*>(ui->get_preview_scroller()), CRect(0, 0, 530, 528)},
        {"toolbar", ui->get_toolbar(), CRect(530, 0, 1024, 64)},
        {"side panel", ui->get_side_panel(), CRect(530, 64, 1024, 528)},
        {"theme menu", ui->get_theme_menu(), CRect(56, 40, 396, 63)},
        {"theme name", ui->get_theme_name_field(), CRect(56, 40, 372, 63)},
        {"import button", ui->get_import_button(), CRect(402, 40, 426, 62)},
        {"progress bar", ui->get_progress_bar(), CRect(56, 70, 396, 77)},
        {"updated notice", ui->get_updated_label(), CRect(56, 70, 396, 84)},
        {"colour wheel", ui->get_color_wheel(), CRect(71, 108, 411, 448)},
        {"Hue", ui->get_sliders()[0], CRect(71, 488, 411, 526)},
        {"Chroma", ui->get_sliders()[1], CRect(71, 548, 411, 586)},
        {"Luminance", ui->get_sliders()[2], CRect(71, 608, 411, 646)},
    };
    // The rectangles are also written as a test property, so the layout appears in the test report
    // even when every row passes.
    std::ostringstream table;
    for (const Row& r : rows) {
        ASSERT_NE(r.view, nullptr) << r.name;
        EXPECT_EQ(r.view->getViewSize(), r.expected) << r.name;
        const CRect& v = r.view->getViewSize();
        table << r.name << ": " << v.left << ", " << v.top << ", " << v.right << ", " << v.bottom << "\n";
    }
    RecordProperty("layout", table.str());
    // The content is 760 points tall against 464 visible, so the panel scrolls; the inner view is
    // 12 points narrower than its container.
    EXPECT_EQ(ui->get_side_panel()->getContainerSize(), CRect(0, 0, 494, 760));
    EXPECT_EQ(ui->get_side_panel()->getView(0)->getViewSize(), CRect(0, 0, 482, 760));
    EXPECT_EQ(static_cast<const CView*>(ui->get_preview())->getViewSize(), CRect(0, 0, 530, 528));
    // The theme's wheel picture, at scale 2: 678 pixels are 339 points.
    EXPECT_EQ(ui->get_wheel_bitmap()->getSize(), CPoint(339, 339));
    // With a decoded background the wheel takes mouse input; a background that fails turns it off,
    // as a later test shows.
    EXPECT_TRUE(ui->get_color_wheel()->getMouseEnabled());
}

TEST_P(EditorView, AWheelDragSetsAngleThenStrengthAsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    // Events from the opening are cleared so that only the drag's events are counted.
    host->clear();
    CZTColorWheelXYPad* wheel = ui->get_color_wheel();
    const CPoint centre = centre_of(wheel);
    // Up and left of the centre, 80 points each way (a 328-point handle
    // area): 45 degrees, strength 0.69 of the wheel's radius.
    drag(centre, {centre.x - 80, centre.y - 80});
    // The offset is sqrt(80² + 80²) ≈ 113.1 points against half the 328-point area, 164, so
    // Strength reads about 70.
    EXPECT_NEAR(value_of("Angle"), 45, 0.5);
    EXPECT_NEAR(value_of("Strength"), 70, 1.5);
    EXPECT_EQ(wheel->getAngle(), value_of("Angle"));
    EXPECT_EQ(wheel->getStrength(), value_of("Strength"));

    // Angle first, then Strength; the drag keeps its direction, so later
    // moves change only Strength.
    const object_id angle("Angle"), strength("Strength");
    std::vector<object_id> changed;
    // Only value-changed events are kept, in the order they were posted.
    for (const auto& e : host->events())
        if (e.type == event_value_changed) changed.push_back(e.id);
    ASSERT_GE(changed.size(), 2u);
    EXPECT_EQ(changed[0], angle);
    EXPECT_EQ(changed[1], strength);
    // No other parameter changed during the drag.
    for (const object_id id : changed) EXPECT_TRUE(id == angle || id == strength);

    // The whole drag is one step: one undo goes back to the start, a second finds nothing.
    const float dragged_angle = value_of("Angle");
    component->undo();
    EXPECT_EQ(value_of("Angle"), 0);
    EXPECT_EQ(value_of("Strength"), 0);
    // A second undo with nothing left changes nothing.
    component->undo();
    EXPECT_EQ(value_of("Angle"), 0);
    component->redo();
    EXPECT_EQ(value_of("Angle"), dragged_angle);
}

TEST_P(EditorView, AHostChangeWaitsWhileTheWheelIsDragged)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    CZTColorWheelXYPad* wheel = ui->get_color_wheel();
    const CPoint centre = centre_of(wheel);
    // The pointer moves onto the centre before the press, the way a real mouse arrives.
    move_to(centre);
    press(centre);
    move_to({centre.x, centre.y + 60});
    // The idle lets the window handle the moves, so the wheel is editing when the component
    // changes.
    idle_for(std::chrono::milliseconds(30));
    ASSERT_TRUE(wheel->isEditing());
    const float during = wheel->getAngle();
    auto angle = component->get_parameter_by_name("Angle");
    parameter_descriptor d = angle->get_descriptor();
    d.value.f = 300;
    // A change to 300 from the component while the button is held leaves the wheel at its dragged
    // angle.
    angle->set_descriptor(d, true);
    EXPECT_EQ(wheel->getAngle(), during);
    release({centre.x, centre.y + 60});
    idle_for(std::chrono::milliseconds(30));
    d.value.f = 270;
    // After the release a change from the component reaches the wheel again, here 270.
    angle->set_descriptor(d, true);
    EXPECT_NEAR(wheel->getAngle(), 270, 0.5);
}

TEST_P(EditorView, ASliderDragMovesItsParameterAsOneStep)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    CZTRoundedGreySlider* hue = ui->get_sliders()[0];
    scroll_side_panel_down();
    // The row's bottom in frame coordinates must lie inside the frame, or the drag would miss it.
    ASSERT_LT(in_frame(hue, hue->getViewSize().getBottomRight()).y, ui->get_frame()->getHeight())
        << "the row is in sight";
    // The handle at 100 of 200 sits in the middle of its travel, 14 points under the row's top.
    const CRect handle = hue->calculateHandleRect(hue->getValueNormalized());
    const CPoint grab = in_frame(hue, handle.getCenter());
    // Eighty points right moves Hue from 100 into 140 to 160, and the slider shows the same value.
    drag(grab, {grab.x + 80, grab.y});
    const float moved = value_of("Hue");
    EXPECT_GT(moved, 140);
    EXPECT_LT(moved, 160);
    EXPECT_FLOAT_EQ(hue->getValue(), moved);
    // One undo returns the whole drag to 100.
    component->undo();
    EXPECT_EQ(value_of("Hue"), 100);
    EXPECT_FLOAT_EQ(hue->getValue(), 100);

    // A change from elsewhere moves the row.
    auto chroma = component->get_parameter_by_name("Chroma");
    parameter_descriptor d = chroma->get_descriptor();
    d.value.f = 50;
    // The slider follows at once, without an idle pass.
    chroma->set_descriptor(d, true);
    EXPECT_FLOAT_EQ(ui->get_sliders()[1]->getValue(), 50);
}

TEST_P(EditorView, AThemeFromTheMenuIsOneUndoStepAndHidesTheNotice)
{
    // Aurora is stored before opening, so the menu holds it beside Spectrum.
    store_theme(0x2a2a, "Aurora", zt1::test::disc_png(678, 0.2, 0.6, 0.9));
    ASSERT_NO_FATAL_FAILURE(open_editor());
    COptionMenu* menu = ui->get_theme_menu();
    ASSERT_EQ(menu->getNbEntries(), 2);
    EXPECT_EQ(menu->getEntry(0)->getTitle(), "Aurora");
    EXPECT_EQ(menu->getEntry(1)->getTitle(), "Spectrum");
    EXPECT_EQ(ui->get_theme_name_field()->getText(), "Spectrum");
    // The opening shows the theme before the list is filled; the next display marks its entry.
    ui->update_theme_display();
    EXPECT_EQ(menu->getCurrentIndex(), 1);
    ui->get_updated_label()->setVisible(true);
    // The notice is made visible and the refresh count noted, so the choice can be seen to hide
    // the one and raise the other.
    const int refreshes = host->refreshes;

    // The arrow at the menu's right end opens it (the name field covers the rest).
    const CRect r = menu->getViewSize();
    click(in_frame(menu, {r.right - 10, r.getCenter().y}));
    ASSERT_TRUE(idle_until([&] { return menu->isPopupOpen(); }));
    click(menu->getOpenPopup()->getEntryRect(0).getCenter());
    // The choice reaches the component on a later idle pass, so the test waits for the uid to
    // change.
    ASSERT_TRUE(idle_until([&] { return component->get_theme_uid() == 0x2a2au; }));
    EXPECT_FALSE(ui->get_updated_label()->isVisible());
    EXPECT_EQ(ui->get_theme_name_field()->getText(), "Aurora");
    EXPECT_EQ(menu->getCurrentIndex(), 0);
    EXPECT_EQ(ui->get_color_wheel()->getBackground(), ui->get_wheel_bitmap());
    EXPECT_GT(host->refreshes, refreshes) << "the preview follows the theme";

    // One undo returns to Spectrum; a second finds no earlier theme step.
    component->undo();
    EXPECT_EQ(component->get_theme_uid(), spectrum_uid);
    component->undo();
    EXPECT_EQ(component->get_theme_uid(), spectrum_uid) << "one step only";
    component->redo();
    EXPECT_EQ(component->get_theme_uid(), 0x2a2au);
}

TEST_P(EditorView, ABackgroundThatDoesNotDecodeIsNoBackground)
{
    // Bytes that claim to be a PNG picture and are not, and no bytes at all.
    store_theme(0x3b3b, "Broken", std::vector<char>(zt1::test::png_bytes.begin(), zt1::test::png_bytes.end()));
    store_theme(0x4c4c, "Empty", {});
    ASSERT_NO_FATAL_FAILURE(open_editor());
    for (std::uint32_t uid : {0x3b3bu, 0x4c4cu}) {
        // For each, the controls stop taking the mouse, the wheel shows the not-available picture
        // at the same 339 points and the name field shows the theme's own name.
        ui->select_theme(uid);
        ui->update_theme_display();
        EXPECT_FALSE(ui->get_color_wheel()->getMouseEnabled()) << uid;
        for (auto* slider : ui->get_sliders()) EXPECT_FALSE(slider->getMouseEnabled()) << uid;
        EXPECT_EQ(ui->get_wheel_bitmap()->getSize(), CPoint(339, 339)) << "the not-available picture";
        EXPECT_EQ(ui->get_color_wheel()->getBackground(), ui->get_wheel_bitmap());
        EXPECT_EQ(ui->get_theme_name_field()->getText(), uid == 0x3b3bu ? "Broken" : "Empty");
        // The frame must still draw with that picture in place.
        ui->get_frame()->render();
    }
    // A click on the disabled wheel changes nothing.
    click(centre_of(ui->get_color_wheel()));
    EXPECT_EQ(value_of("Strength"), 0);
    // Selecting Spectrum again turns the mouse back on.
    ui->select_theme(spectrum_uid);
    ui->update_theme_display();
    EXPECT_TRUE(ui->get_color_wheel()->getMouseEnabled());
}

TEST_P(EditorView, WithoutAThemeTheControlsRestAndTheNameStays)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    // An unknown uid leaves the component with uid 0; the controls stop and the name field keeps
    // the last theme's name.
    ui->select_theme(0xdeadbeefu);
    ASSERT_EQ(component->get_theme_uid(), 0u);
    ui->update_theme_display();
    EXPECT_FALSE(ui->get_color_wheel()->getMouseEnabled());
    EXPECT_EQ(ui->get_theme_name_field()->getText(), "Spectrum");
}

TEST_P(EditorView, AThemeFolderImportCancelledFailedAndSucceeded)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    CZTButton* import = ui->get_import_button();

    // Cancelled.
    click(centre_of(import));
    // With no answer prepared the folder dialog comes back empty and counts as cancelled: one box,
    // one button, captioned with the component's name.
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].style, CNewFileSelector::kSelectDirectory);
    EXPECT_EQ(files.requests[0].title, "Select Folder with Theme");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "No folder selected.");
    EXPECT_EQ(boxes.boxes[0].caption, component->get_name());
    EXPECT_EQ(boxes.boxes[0].buttons.size(), 1u);

    // A folder without theme.json: the component's message as it comes.
    zt1::test::theme_folder empty;
    files.answer_with(CNewFileSelector::Answer{{empty.folder()}, -1});
    click(centre_of(import));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    imported_theme_info unused;
    std::string expected;
    // The expected text comes from the component on the same folder, so the box is checked to show
    // its message unchanged; the menu keeps its one entry.
    component->import_theme_from_folder(empty.folder(), unused, expected);
    EXPECT_EQ(boxes.boxes[1].text, expected);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(ui->get_theme_menu()->getNbEntries(), 1);

    // A good folder whose name looks like a language section.
    zt1::test::theme_folder good;
    good.write("wheel.png", [] {
        const auto bytes = zt1::test::disc_png(678, 0.9, 0.4, 0.1);
        return std::string(bytes.begin(), bytes.end());
    }());
    // The uid is given as hex text and the name holds }{de:, which the message and the menu must
    // show as written.
    good.json(R"({"name": "Dusk}{de:Nacht", "uid": "7e7e", "version": 1, "wheel": {"background": "wheel.png"},
                  "luts": [{"name": "a.cube", "rotation": 0}, {"name": "b.3dl", "rotation": 120.5}]})");
    files.answer_with(CNewFileSelector::Answer{{good.folder()}, -1});
    const int before = ui->get_theme_menu()->getNbEntries();
    click(centre_of(import));
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[2].text, "Theme \"Dusk}{de:Nacht\" imported successfully!");
    // Appended at the end, unsorted, and chosen as one undo step.
    ASSERT_EQ(ui->get_theme_menu()->getNbEntries(), before + 1);
    EXPECT_EQ(ui->get_theme_menu()->getEntry(before)->getTitle(), "Dusk}{de:Nacht");
    EXPECT_EQ(component->get_theme_uid(), 0x7e7eu);
    EXPECT_EQ(ui->get_theme_name_field()->getText(), "Dusk}{de:Nacht");
    EXPECT_TRUE(ui->get_color_wheel()->getMouseEnabled());
    // One undo goes back to Spectrum, the theme before the import.
    component->undo();
    EXPECT_EQ(component->get_theme_uid(), spectrum_uid);

    // In German the same name stays whole too.
    host->language = 1;
    // With language 1 the success message comes in German, trailing space included.
    files.answer_with(CNewFileSelector::Answer{{good.folder()}, -1});
    click(centre_of(import));
    ASSERT_EQ(boxes.boxes.size(), 4u);
    EXPECT_EQ(boxes.boxes[3].text, "Der Import der Theme \"Dusk}{de:Nacht\" war erfolgreich! ");
    // The same uid again: a second entry until the next rebuild.
    EXPECT_EQ(ui->get_theme_menu()->getNbEntries(), before + 2);
    // Rebuilding the menu from the component folds the duplicate back into one entry.
    ui->update_theme_menu();
    EXPECT_EQ(ui->get_theme_menu()->getNbEntries(), before + 1);
}

TEST_P(EditorView, TheDownloadShowsItsProgressAndThenTheNotice)
{
    zt1::test::http_route manifest;
    // Both theme files are held, so the bar stays at 0 until the server releases them.
    manifest.body = R"({"00005a5a": 1, "00006b6b": 1})";
    server.set_route("/manifest.json", manifest);
    zt1::test::http_route first;
    const std::string a = zt1::test::theme_file_bytes(0x5a5a, 1, "Alpine", zt1::test::disc_png(678, 0.5, 0.5, 1));
    first.body = a;
    first.hold = true;
    server.set_route("/00/00/5a5a.lvx", first);
    zt1::test::http_route second;
    second.body = zt1::test::theme_file_bytes(0x6b6b, 1, "Beach", zt1::test::disc_png(678, 1, 0.8, 0.4));
    second.hold = true;
    server.set_route("/00/00/6b6b.lvx", second);

    ASSERT_NO_FATAL_FAILURE(open_editor());
    CZTProgressBar* bar = ui->get_progress_bar();
    // The download starts after opening; the bar appears on a later idle pass.
    ASSERT_TRUE(idle_until([&] { return bar->isVisible(); }));
    EXPECT_FLOAT_EQ(bar->getValue(), 0);
    EXPECT_FALSE(ui->get_updated_label()->isVisible());
    EXPECT_EQ(ui->get_theme_menu()->getNbEntries(), 1);

    // Once released, the download ends: the bar hides, the notice shows and Alpine and Beach join
    // the menu ahead of Spectrum, which stays selected.
    server.release();
    ASSERT_TRUE(idle_until([&] { return !bar->isVisible(); }));
    EXPECT_TRUE(ui->get_updated_label()->isVisible());
    ASSERT_TRUE(idle_until([&] { return ui->get_theme_menu()->getNbEntries() == 3; }));
    EXPECT_EQ(ui->get_theme_menu()->getEntry(0)->getTitle(), "Alpine");
    EXPECT_EQ(ui->get_theme_menu()->getEntry(1)->getTitle(), "Beach");
    EXPECT_EQ(ui->get_theme_name_field()->getText(), "Spectrum");
}

TEST_P(EditorView, ClosingSwitchesTheEffectOnAndStopsTheDownload)
{
    zt1::test::http_route manifest;
    manifest.body = R"({"00005a5a": 1})";
    server.set_route("/manifest.json", manifest);
    zt1::test::http_route held;
    held.body = "never sent";
    held.hold = true;
    server.set_route("/00/00/5a5a.lvx", held);

    ASSERT_NO_FATAL_FAILURE(open_editor());
    // Bypass on and a download running give the close two things to take back.
    component->set_bypass(true);
    ASSERT_TRUE(get_lumivex_vault()->get_download_percentage() >= 0);
    host->clear();
    // Closing turns bypass off with exactly one value-changed event and stops the download, which
    // then reads -1.
    ui->close();
    EXPECT_FALSE(component->get_bypass());
    EXPECT_EQ(host->count(event_value_changed), 1u) << "through the normal parameter path";
    EXPECT_EQ(get_lumivex_vault()->get_download_percentage(), -1.0f);
    // The frame and the wheel are gone; idle and the update calls after closing must return
    // without reaching them.
    EXPECT_EQ(ui->get_frame(), nullptr);
    EXPECT_EQ(ui->get_color_wheel(), nullptr);
    EXPECT_FALSE(ui->is_open());
    ui->idle();
    ui->update_theme_display();
    ui->update_download_progress();
}

LUMIVEX_WINDOW_MODES(EditorView);

}  // namespace
