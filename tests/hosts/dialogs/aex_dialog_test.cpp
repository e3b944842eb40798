// The editor dialogs of the three built plug-ins, opened through the test
// hosts under the X server: the real editor window at its preferred size,
// owned by the host's window, a modal loop that ends when the user closes it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/hosts/dialogs/debug_lines.h"
#include "tests/hosts/dialogs/dialog_windows.h"
#include "tests/support/holding_view.h"
#include "tests/support/refusing_view.h"
#include "tests/support/throwing_view.h"
#include "tests/hosts/aex/fake_aex_host.h"
#include "tests/hosts/aex/host_scenarios.h"

namespace zt1::dialog_test {
namespace {

constexpr PF_Pixel source_colour{255, 204, 102, 51};

fake_aex::pixel_world picture(int w, int h)
{
    fake_aex::pixel_world p(w, h, fake_aex::pixel_depth::bits8);
    p.fill8([](int, int) { return source_colour; });
    return p;
}

double value_of(const fake_aex::effect_instance& inst, const char* name)
{
    for (const PF_ParamDef& def : inst.params)
        if (std::strcmp(def.name, name) == 0) return def.u.fs_d.value;
    ADD_FAILURE() << "no parameter " << name;
    return 0;
}

void expect_shown(std::uint32_t shown, const PF_Pixel& p)
{
    dialog_test::expect_shown(shown, p.red / 255.0, p.green / 255.0, p.blue / 255.0);
}

using PluginDialogs = display_test;

TEST_F(PluginDialogs, AfterEffectsOpenGuiRunsTheEditorUntilTheUserClosesIt)
{
    host_main_window main;
    fake_aex::fake_aex_host host(LUMIVEX_AEX_MODULE);
    host.set_main_window(main.handle);
    fake_aex::effect_instance& inst = fake_aex::apply_effect(host, picture(64, 48));
    std::atomic<bool> done{false};
    PF_Err result = -1;
    std::thread dialog([&] {
        result = fake_aex::open_dialog(host, inst);
        done = true;
    });
    auto editor = wait_for_window(editor_title);
    std::uint32_t shown = 0;
    if (editor) {
        expect_editor_over(*editor, main);
        EXPECT_FALSE(done) << "the command waits while the editor is open";
        // The current frame, rendered through the effect for the preview.
        const std::uint32_t first = wait_for_preview(*editor);
        expect_shown(first, source_colour);
        EXPECT_LT(cpu_seconds_while_idle(), 0.3) << "the open editor waits for events";
        edit_strength(*editor);
        shown = wait_for_change(*editor, editor_points(*editor).preview_centre(), first);
        EXPECT_NE(shown, first) << "the preview follows the edit";
        keep_screenshot(*editor, "dialog_after_effects");
        win32::test::user_close(editor->handle);
        EXPECT_TRUE(window_gone(*editor));
    }
    dialog.join();
    ASSERT_TRUE(editor) << "no editor window appeared";
    EXPECT_EQ(result, PF_Err_NONE);
    EXPECT_GE(host.log().count("command", "cmd 9 instance 1"), 1u);
    EXPECT_GT(value_of(inst, "Strength"), 0.0) << "the edit was written back";
    // The host renders what the preview showed.
    const fake_aex::frame_result frame = fake_aex::render_frame(host, inst);
    ASSERT_EQ(frame.render, PF_Err_NONE);
    expect_shown(shown, frame.output.at8(32, 24));
}

// A throw inside the dialog's loop: the command fails with the code for
// what was thrown, the window goes, and the edit the view made before it
// threw never reaches the host, not at the end of the dialog and not with
// the next parameter change.
TEST_F(PluginDialogs, AfterEffectsEditorThatThrowsFailsWithoutWritingBack)
{
    struct row {
        const char* name;
        std::string view;
        const char* why;  // on the debug output
        PF_Err result;
    };
    const std::vector<row> rows = {
        {"an error", test::throwing_view_switch, "test view: idle failed", PF_Err_INTERNAL_STRUCT_DAMAGED},
        {"out of memory", test::out_of_memory_view_switch, "std::bad_alloc", PF_Err_OUT_OF_MEMORY},
        // As the suite cache throws it when the host lacks a suite.
        {"an After Effects code", test::code_view_switch(PF_Err_BAD_CALLBACK_PARAM), "unknown exception",
         PF_Err_BAD_CALLBACK_PARAM},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        host_main_window main;
        fake_aex::fake_aex_host host(LUMIVEX_AEX_TEST_MODULE);
        host.set_main_window(main.handle);
        fake_aex::effect_instance& inst = fake_aex::apply_effect(host, picture(64, 48));
        const double strength = value_of(inst, "Strength");
        PF_Err result = -1;
        std::string lines;
        {
            test_view_switch view(r.view);
            lines = debug_lines_of([&] { result = fake_aex::open_dialog(host, inst); });
        }
        EXPECT_EQ(result, r.result);
        expect_failed_editor_cleaned_up(lines, r.why);
        EXPECT_EQ(value_of(inst, "Strength"), strength);
        // "Radius", a slider: the adapter writes back whatever its editor queued.
        ASSERT_EQ(fake_aex::change_param(host, inst, 5, fake_aex::slider_value(4)), PF_Err_NONE);
        EXPECT_EQ(value_of(inst, "Strength"), strength) << "a queued half edit was written later";
    }
}

// A view that will not open: the command goes on as after a closed editor
// without a display, with nothing to write back.
TEST_F(PluginDialogs, AfterEffectsEditorThatWillNotOpenGoesOnAsWithoutAWindow)
{
    host_main_window main;
    fake_aex::fake_aex_host host(LUMIVEX_AEX_TEST_MODULE);
    host.set_main_window(main.handle);
    fake_aex::effect_instance& inst = fake_aex::apply_effect(host, picture(64, 48));
    const double strength = value_of(inst, "Strength");
    PF_Err result = -1;
    std::string lines;
    {
        test_view_switch view(test::refusing_view_switch);
        lines = debug_lines_of([&] { result = fake_aex::open_dialog(host, inst); });
    }
    EXPECT_EQ(result, PF_Err_NONE);
    expect_refused_editor_gone(lines);
    EXPECT_EQ(value_of(inst, "Strength"), strength);
}

// A control grabbed, moved once and held still for many rounds: its pass is
// shown and then no pass starts, and the release has none to add, as every
// pass here is a full one.
TEST_F(PluginDialogs, AfterEffectsControlHeldStillStartsNoPass)
{
    host_main_window main;
    fake_aex::fake_aex_host host(LUMIVEX_AEX_TEST_MODULE);
    host.set_main_window(main.handle);
    fake_aex::effect_instance& inst = fake_aex::apply_effect(host, picture(64, 48));
    PF_Err result = -1;
    std::string lines;
    {
        test_view_switch view(test::holding_view_switch);
        lines = debug_lines_of([&] { result = fake_aex::open_dialog(host, inst); });
    }
    EXPECT_EQ(result, PF_Err_NONE);
    EXPECT_NE(lines.find("Test view: 0 passes while held, 0 after release, 0 of them full."), std::string::npos)
        << lines;
    EXPECT_EQ(value_of(inst, "Strength"), test::holding_view_strength) << "the edit was written back";
}

}  // namespace
}  // namespace zt1::dialog_test
