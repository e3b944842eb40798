// The LUT export: asked for by the button, run by the next tick, written in
// the format the path or the chosen type names, and read back by our reader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/vstgui/cmodal_dialog.h"
#include "platform/win32/window_test_hooks.h"
#include "tests/effect/editor/toolbar_fixture.h"
#include "tests/support/dialog_script.h"
#include "theme/lut_argb_dynamic.h"
#include "theme/lut_files.h"

using namespace VSTGUI;
using namespace zt1;

namespace {

class ToolbarLutExport : public zt1::test::product_toolbar {
protected:
    void SetUp() override
    {
        zt1::test::product_toolbar::SetUp();
        // A table that is not the identity: the built-in theme at a colourful setting.
        set("Angle", 140.0f);
        set("Strength", 90.0f);
        set("Chroma", 160.0f);
        host->post_event(host_event(event_render_setup, invalid_id));
    }

    // The export as the user runs it: the button, then the timer's next tick.
    void export_to(const std::string& path, int type)
    {
        files.path = path;
        files.type = type;
        const std::size_t asked = files.requests.size();
        rig->click(toolbar->getExportButton());
        ASSERT_TRUE(toolbar->isExportRequested());
        ASSERT_EQ(files.requests.size(), asked) << "the dialog waits for the tick";
        rig->tick();
        EXPECT_EQ(files.requests.size(), asked + 1);
    }

    // The component's table at 17 points per axis, as both writers resample it.
    lut_argb_dynamic expected_table() const
    {
        return lut_argb_dynamic::from_lut_argb32(component->get_table()).resample(17);
    }

    zt1::test::scoped_temp_folder out;
};

void expect_near_table(const lut_argb_dynamic& read, const lut_argb_dynamic& expected, float tolerance)
{
    ASSERT_EQ(read.edge, expected.edge);
    float worst = 0;
    for (std::size_t i = 0; i < expected.points.size(); ++i) {
        worst = std::max({worst, std::fabs(read.points[i].r - expected.points[i].r),
                          std::fabs(read.points[i].g - expected.points[i].g),
                          std::fabs(read.points[i].b - expected.points[i].b)});
    }
    EXPECT_LE(worst, tolerance);
}

}  // namespace

TEST_F(ToolbarLutExport, WritesTheFormatThatThePathOrTheChosenTypeNames)
{
    const lut_argb_dynamic expected = expected_table();
    ASSERT_GT(std::fabs(expected.get_point(16, 0, 0).g - 0.0f), 0.0f) << "the table must not be the identity";
    struct Case {
        const char* chosen;
        int type;  // 0 Cube LUT, 1 3DL LUT
        const char* written;
        bool cube;
    } cases[] = {
        {"plain", 0, "plain.cube", true},           {"plain3", 1, "plain3.3dl", false},
        {"named.cube", 1, "named.cube", true},      {"named.3dl", 0, "named.3dl", false},
        {"upper.CUBE", 0, "upper.CUBE.cube", true}, {"upper.3DL", 1, "upper.3DL.3dl", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        export_to(out / c.chosen, c.type);
        EXPECT_FALSE(toolbar->isExportRequested());
        const std::string written = out / c.written;
        ASSERT_TRUE(std::filesystem::exists(written));
        if (std::string(c.written) != c.chosen) {
            EXPECT_FALSE(std::filesystem::exists(out / c.chosen));
        }
        bool ok = false;
        if (c.cube) {
            expect_near_table(read_cube_lut(written, &ok), expected, 0.00006f);
        } else {
            // Integers 0 to 1023, cut towards zero, read back over 1024.
            lut_argb_dynamic quantised = expected;
            for (auto& p : quantised.points) {
                for (float* v : {&p.r, &p.g, &p.b}) *v = std::trunc(*v * 1023.0f) / 1024.0f;
            }
            expect_near_table(read_3dl_lut(written, &ok), quantised, 1e-6f);
        }
        EXPECT_TRUE(ok);
    }
    EXPECT_TRUE(boxes.boxes.empty());

    // What the dialog was asked.
    ASSERT_EQ(files.requests.size(), std::size(cases));
    const auto& r = files.requests.front();
    EXPECT_EQ(r.style, CNewFileSelector::kSelectSaveFile);
    EXPECT_EQ(r.title, "Export LUT");
    EXPECT_FALSE(r.allowMultiple);
    EXPECT_EQ(r.frame, rig->frame.get());
    ASSERT_EQ(r.extensions.size(), 2u);
    EXPECT_EQ(r.extensions[0].getDescription(), "Cube LUT");
    EXPECT_EQ(r.extensions[0].getExtension(), "cube");
    EXPECT_EQ(r.extensions[1].getDescription(), "3DL LUT");
    EXPECT_EQ(r.extensions[1].getExtension(), "3dl");
    EXPECT_EQ(r.defaultExtension, 0);
}

TEST_F(ToolbarLutExport, ACancelledDialogShowsNothing)
{
    export_to("", 0);
    EXPECT_EQ(files.requests.size(), 1u);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

TEST_F(ToolbarLutExport, AFailedWriteShowsTheError)
{
    export_to(out / "missing/folder/look", 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Error exporting LUT");
    EXPECT_EQ(boxes.boxes[0].caption, "Lumivex");
    EXPECT_EQ(boxes.boxes[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_FALSE(std::filesystem::exists(out / "missing"));
}

TEST_F(ToolbarLutExport, TheWaitGivesUpWhenAClickArrivesWhileTheTicksDialogIsOpen)
{
    rig->tick();
    ASSERT_FALSE(component->get_bypass());
    bool waited_inside = true;
    // A dialog that lets the editor's input through: the user clicks bypass,
    // then export again, while the export's own dialog is open.
    files.during = [&] {
        waited_inside = toolbar->waitForTimerHandler();
        rig->click(toolbar->getBypassButton());
        rig->click(toolbar->getExportButton());
    };
    export_to("", 0);
    ASSERT_TRUE(toolbar->isExportRequested()) << "asked for again from inside the dialog";
    EXPECT_FALSE(waited_inside) << "the tick below the dialog cannot end before the wait does";
    EXPECT_TRUE(toolbar->waitForTimerHandler()) << "nothing runs once the tick is over";
    EXPECT_TRUE(component->get_bypass()) << "the click inside took effect";
    EXPECT_TRUE(toolbar->getTimer()->isRunning());
    // The export asked for meanwhile runs on the next tick.
    files.during = nullptr;
    rig->tick();
    EXPECT_EQ(files.requests.size(), 2u);
    EXPECT_FALSE(toolbar->isExportRequested());
}

// The kit's own file dialog: while it is open the editor's frame takes no
// input and the toolbar's timer holds its ticks, so nothing re-enters.
class ToolbarLutExportOnScreen : public ToolbarLutExport {
protected:
    void SetUp() override
    {
        if (!zt1::win32::test::has_display()) GTEST_SKIP() << "no X server";
        ToolbarLutExport::SetUp();
    }
};

TEST_F(ToolbarLutExportOnScreen, TheEditorIsInertWhileTheKitsDialogIsOpen)
{
    rig->tick();
    const auto scripted = CNewFileSelector::setProvider({});
    const CPoint bypass = rig->pixel_of(toolbar->getBypassButton());
    const HWND editor = static_cast<HWND>(rig->frame->getSystemWindow());
    bool inert = false;
    zt1::test::DialogScript script;
    script
        .thenDo([&](CModalDialog&) {
            inert = rig->frame->isInert();
            zt1::win32::test::mouse_click(editor, zt1::win32::test::mouse_button::left, static_cast<int>(bypass.x),
                                          static_cast<int>(bypass.y));
        })
        .thenWait(std::chrono::milliseconds(150))
        .thenDo([&](CModalDialog& d) { d.endModal(d.getCancelResult()); });
    rig->click(toolbar->getExportButton());
    rig->tick();
    CNewFileSelector::setProvider(scripted);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(inert);
    EXPECT_FALSE(component->get_bypass()) << "the click on the inert editor was dropped";
    EXPECT_TRUE(boxes.boxes.empty());
}
