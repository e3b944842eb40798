// The editor dialogs of the three built plug-ins, opened through the test
// hosts under the X server: the real editor window at its preferred size,
// owned by the host's window, a modal loop that ends when the user closes it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/hosts/dialogs/dialog_windows.h"
#include "tests/hosts/aex/fake_aex_host.h"
#include "tests/hosts/aex/host_scenarios.h"

namespace zt1::dialog_test {
namespace {

fake_aex::pixel_world picture(int w, int h)
{
    fake_aex::pixel_world p(w, h, fake_aex::pixel_depth::bits8);
    p.fill8([](int x, int y) { return PF_Pixel{255, A_u_char(x * 3), A_u_char(y * 5), A_u_char(x + y)}; });
    return p;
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
    if (editor) {
        expect_editor_over(*editor, main);
        EXPECT_FALSE(done) << "the command waits while the editor is open";
        keep_screenshot(*editor, "dialog_after_effects");
        win32::test::user_close(editor->handle);
        EXPECT_TRUE(window_gone(*editor));
    }
    dialog.join();
    ASSERT_TRUE(editor) << "no editor window appeared";
    EXPECT_EQ(result, PF_Err_NONE);
    EXPECT_GE(host.log().count("command", "cmd 9 instance 1"), 1u);
}

}  // namespace
}  // namespace zt1::dialog_test
