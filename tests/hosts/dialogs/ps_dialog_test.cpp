// The editor dialogs of the three built plug-ins, opened through the test
// hosts under the X server: the real editor window at its preferred size,
// owned by the host's window, a modal loop that ends when the user closes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/hosts/dialogs/debug_lines.h"
#include "tests/hosts/dialogs/dialog_windows.h"
#include "tests/support/holding_view.h"
#include "tests/support/refusing_view.h"
#include "tests/support/throwing_view.h"
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_fake_host.h"

namespace zt1::dialog_test {
namespace {

using PluginDialogs = display_test;

constexpr std::uint16_t source_colour[3] = {204, 102, 51};

test::ps_document document()
{
    auto d = test::ps_document::rgb(64, 48, 8);
    d.fill([](std::size_t c, std::int32_t, std::int32_t) { return source_colour[c]; });
    return d;
}

void expect_shown(std::uint32_t shown, const test::ps_document& d, std::int32_t x, std::int32_t y)
{
    dialog_test::expect_shown(shown, d.at(0, x, y) / 255.0, d.at(1, x, y) / 255.0, d.at(2, x, y) / 255.0);
}

struct photoshop {
    host_main_window main;
    test::ps_fake_host host{LUMIVEX_PS_MODULE};
    photoshop()
    {
        host.parent_window = reinterpret_cast<intptr_t>(main.handle);
        host.set_document(document());
        // A fresh session: no settings left by an earlier test's run.
        host.registry().clear();
    }

    // Runs the filter call on its own thread while `user` works the editor
    // it opens; answers the call's result.
    std::int16_t with_editor(const std::function<std::int16_t()>& call,
                             const std::function<void(const process_window&)>& user)
    {
        std::int16_t result = -1;
        std::thread run([&] { result = call(); });
        auto editor = wait_for_window(editor_title);
        if (editor) {
            expect_editor_over(*editor, main);
            user(*editor);
        }
        run.join();
        EXPECT_TRUE(editor) << "no editor window appeared";
        return result;
    }
};

TEST_F(PluginDialogs, PhotoshopMenuRunShowsTheEditorAndFiltersWithTheEdit)
{
    photoshop ps;
    std::uint32_t shown = 0;
    const std::int16_t result =
        ps.with_editor([&] { return ps.host.menu_run(); },
                       [&](const process_window& editor) {
                           const std::uint32_t first = wait_for_preview(editor);
                           EXPECT_LT(cpu_seconds_while_idle(), 0.3) << "the open editor waits for events";
                           expect_shown(first, document(), 32, 24);
                           edit_strength(editor);
                           shown = wait_for_change(editor, editor_points(editor).preview_centre(), first);
                           EXPECT_NE(shown, first) << "the preview follows the edit";
                           keep_screenshot(editor, "dialog_photoshop");
                           win32::test::user_close(editor.handle);
                       });
    EXPECT_EQ(result, noErr);
    // The document is filtered as the preview showed it, and the edit is recorded.
    expect_shown(shown, ps.host.document(), 32, 24);
    ASSERT_TRUE(ps.host.recorded_action());

    // The recorded step played back with its dialog opens the editor on the edit.
    ps.host.set_document(document());
    const std::int16_t replayed = ps.with_editor([&] { return ps.host.replay(*ps.host.recorded_action(), true); },
                                                 [&](const process_window& editor) {
                                                     EXPECT_EQ(wait_for_preview(editor), shown);
                                                     win32::test::user_close(editor.handle);
                                                 });
    EXPECT_EQ(replayed, noErr);
    expect_shown(shown, ps.host.document(), 32, 24);
}

TEST_F(PluginDialogs, PhotoshopResetAndCloseCancelsAndLeavesTheDocument)
{
    photoshop ps;
    const std::int16_t result =
        ps.with_editor([&] { return ps.host.menu_run(); },
                       [&](const process_window& editor) {
                           const std::uint32_t first = wait_for_preview(editor);
                           edit_strength(editor);
                           EXPECT_NE(wait_for_change(editor, editor_points(editor).preview_centre(), first), first);
                           click(editor, editor_points(editor).reset_and_close());
                           EXPECT_TRUE(window_gone(editor)) << "reset-and-close closes the editor";
                       });
    EXPECT_EQ(result, userCanceledErr);
    const test::ps_document original = document();
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_EQ(ps.host.document().channels()[c].samples, original.channels()[c].samples) << "channel " << c;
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

// A throw inside the editor's loop: Start fails with the result for what was
// thrown, so Photoshop neither filters nor records, and a later run without
// the dialog does not pick up the edit the view made before it threw.
TEST_F(PluginDialogs, PhotoshopEditorThatThrowsFailsTheRunWithoutFiltering)
{
    struct row {
        const char* name;
        std::string view;
        const char* why;  // on the debug output
        std::int16_t result;
    };
    // The filter's own code writes its results rather than throwing them:
    // any other throw is an exception that escaped it.
    const std::vector<row> rows = {
        {"an error", test::throwing_view_switch, "test view: idle failed", ps_err_exception},
        {"out of memory", test::out_of_memory_view_switch, "std::bad_alloc", memFullErr},
        {"an integer", test::code_view_switch(paramErr), "unknown exception", ps_err_exception},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        host_main_window main;
        test::ps_fake_host host(LUMIVEX_PS_TEST_FILTER);
        host.parent_window = reinterpret_cast<intptr_t>(main.handle);
        host.set_document(document());
        host.registry().clear();
        std::int16_t result = noErr;
        std::string lines;
        {
            test_view_switch view(r.view);
            lines = debug_lines_of([&] { result = host.menu_run(); });
        }
        EXPECT_EQ(result, r.result);
        expect_failed_editor_cleaned_up(lines, r.why);
        EXPECT_EQ(host.document().at(0, 32, 24), source_colour[0]) << "the document was filtered";
        EXPECT_FALSE(host.recorded_action()) << "settings were recorded";
        // The test filter doubles red at Strength 100: at 90 this red would clip.
        ASSERT_EQ(host.repeat_run(), noErr);
        EXPECT_EQ(host.document().at(0, 32, 24), source_colour[0]) << "the half edit was kept";
    }
}

// A view that will not open is as no window: Start stops with nilHandleErr,
// as for a component without a view, and nothing is filtered or recorded.
TEST_F(PluginDialogs, PhotoshopEditorThatWillNotOpenEndsTheRunAsWithoutAWindow)
{
    host_main_window main;
    test::ps_fake_host host(LUMIVEX_PS_TEST_FILTER);
    host.parent_window = reinterpret_cast<intptr_t>(main.handle);
    host.set_document(document());
    host.registry().clear();
    std::int16_t result = noErr;
    std::string lines;
    {
        test_view_switch view(test::refusing_view_switch);
        lines = debug_lines_of([&] { result = host.menu_run(); });
    }
    EXPECT_EQ(result, nilHandleErr);
    expect_refused_editor_gone(lines);
    EXPECT_EQ(host.document().at(0, 32, 24), source_colour[0]) << "the document was filtered";
    EXPECT_FALSE(host.recorded_action()) << "settings were recorded";
}

// A control grabbed, moved once and held still for many rounds: its pass is
// shown and then no pass starts, and the release has none to add, as every
// pass here is a full one.
TEST_F(PluginDialogs, PhotoshopControlHeldStillStartsNoPass)
{
    host_main_window main;
    test::ps_fake_host host(LUMIVEX_PS_TEST_FILTER);
    host.parent_window = reinterpret_cast<intptr_t>(main.handle);
    host.set_document(document());
    host.registry().clear();
    std::int16_t result = -1;
    std::string lines;
    {
        test_view_switch view(test::holding_view_switch);
        lines = debug_lines_of([&] { result = host.menu_run(); });
    }
    EXPECT_EQ(result, noErr);
    EXPECT_NE(lines.find("Test view: 0 passes while held, 0 after release, 0 of them full."), std::string::npos)
        << lines;
}

}  // namespace
}  // namespace zt1::dialog_test
