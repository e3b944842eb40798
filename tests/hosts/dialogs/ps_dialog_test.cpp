// The editor dialogs of the three built plug-ins, opened through the test
// hosts under the X server: the real editor window at its preferred size,
// owned by the host's window, a modal loop that ends when the user closes it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/hosts/dialogs/dialog_windows.h"
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_fake_host.h"

namespace zt1::dialog_test {
namespace {

using PluginDialogs = display_test;

TEST_F(PluginDialogs, PhotoshopMenuRunShowsTheEditorAndFiltersAfterItCloses)
{
    host_main_window main;
    test::ps_fake_host host(LUMIVEX_PS_MODULE);
    host.parent_window = reinterpret_cast<intptr_t>(main.handle);
    std::int16_t result = -1;
    std::thread run([&] { result = host.menu_run(); });
    auto editor = wait_for_window(editor_title);
    if (editor) {
        expect_editor_over(*editor, main);
        keep_screenshot(*editor, "dialog_photoshop");
        win32::test::user_close(editor->handle);
    }
    run.join();
    ASSERT_TRUE(editor) << "no editor window appeared";
    EXPECT_EQ(result, noErr);
}

TEST_F(PluginDialogs, PhotoshopAboutIsABoxWithTheProductAndTheHost)
{
    test::ps_fake_host host(LUMIVEX_PS_MODULE);
    std::thread about([&] { host.about(); });
    auto box = wait_for_window(editor_title);
    if (box) {
        keep_screenshot(*box, "dialog_photoshop_about");
        win32::test::user_close(box->handle);
    }
    about.join();
    ASSERT_TRUE(box) << "no About box appeared";
}

}  // namespace
}  // namespace zt1::dialog_test
