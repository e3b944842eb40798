// What `./lumivex editor` runs: lumivex_render with --editor presses "Open
// GUI" in its own process, waits for the user to close the editor and writes
// the edited picture.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "tests/hosts/dialogs/dialog_windows.h"
#include "tests/support/run_command.h"
#include "tests/support/scoped_temp_folder.h"
#include "tools/image_io/png_file.h"

namespace zt1::dialog_test {
namespace {

using PluginDialogs = display_test;

// The tool's process, once its shell has written the id it hands on with
// exec; then its editor window. Another program's editor on the same X
// server is not the tool's.
std::optional<process_window> wait_for_tool_editor(const std::string& process_file)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    long process = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (process == 0) std::ifstream(process_file) >> process;
        if (process != 0)
            for (const auto& w : win32::test::process_windows(process))
                if (w.viewable && w.title == editor_title) return w;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

TEST_F(PluginDialogs, TheRenderToolOpensTheEditorAndWritesTheEdit)
{
    test::scoped_temp_folder folder;
    tools::rgba_image picture(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            float* p = picture.at(x, y);
            p[0] = 0.8f, p[1] = 0.4f, p[2] = 0.2f, p[3] = 1.0f;
        }
    tools::save_png(folder / "in.png", picture);
    test::command_result result{-1, {}};
    std::thread tool([&] {
        // The shell writes its process id and becomes the tool.
        result = test::run_command("echo $$ >'" + (folder / "tool.pid") +
                                   "'; LSAN_OPTIONS=suppressions=" + LUMIVEX_FONTCONFIG_SUPPRESSIONS + " exec " +
                                   LUMIVEX_RENDER_TOOL + " --plugin " + LUMIVEX_OFX_BUNDLE + " --input " +
                                   (folder / "in.png") + " --output " + (folder / "out.png") + " --editor");
    });
    auto editor = wait_for_tool_editor(folder / "tool.pid");
    std::uint32_t shown = 0;
    if (editor) {
        EXPECT_NE(editor->owner_x_window, 0u) << "owned by the tool's main window";
        const std::uint32_t first = wait_for_preview(*editor);
        expect_shown(first, 0.8, 0.4, 0.2);
        edit_strength(*editor);
        shown = wait_for_change(*editor, editor_points(*editor).preview_centre(), first);
        EXPECT_NE(shown, first);
        win32::test::x11_close(editor->x_window);
    }
    tool.join();
    ASSERT_TRUE(editor) << "no editor window appeared\n" << result.output;
    ASSERT_EQ(result.status, 0) << result.output;
    const tools::rgba_image out = tools::load_png(folder / "out.png");
    ASSERT_EQ(out.width, 64);
    const float* centre = out.at(32, 24);
    expect_shown(shown, centre[0], centre[1], centre[2]);
}

}  // namespace
}  // namespace zt1::dialog_test
