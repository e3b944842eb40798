// The editor dialogs of the three built plug-ins, opened through the test
// hosts under the X server: the real editor window at its preferred size,
// owned by the host's window, a modal loop that ends when the user closes it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/hosts/dialogs/dialog_windows.h"
#include "tools/ofx_host/plugin_host.h"

namespace zt1::dialog_test {
namespace {

using PluginDialogs = display_test;

TEST_F(PluginDialogs, OpenFxOpenGuiOpensTheEditorAtTheNextRender)
{
    host_main_window main;
    ofxhost::plugin_host host;
    ASSERT_EQ(host.load(LUMIVEX_OFX_BUNDLE), kOfxStatOK);
    ASSERT_EQ(host.describe(), kOfxStatOK);
    ASSERT_EQ(host.describe_in_context(), kOfxStatOK);
    ofxhost::effect& e = host.new_instance();
    const OfxRectI bounds{0, 0, 64, 48};
    auto source = std::make_shared<ofxhost::image_buffer>(bounds, 32, 0, true);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) source->set_pixel(x, y, {x / 64.0, y / 48.0, 0.5, 1.0});
    e.clip_at("Source").attach(source);
    e.clip_at("Output").attach(std::make_shared<ofxhost::image_buffer>(bounds, 32, 0, true));
    ASSERT_EQ(host.create_instance(e), kOfxStatOK);
    ASSERT_EQ(host.instance_changed(e, "Open GUI"), kOfxStatOK);
    OfxStatus status = -1;
    std::thread render([&] { status = host.render(e, 0.0, bounds); });
    auto editor = wait_for_window(editor_title);
    if (editor) {
        expect_editor_over(*editor, main);
        keep_screenshot(*editor, "dialog_openfx");
        win32::test::user_close(editor->handle);
    }
    render.join();
    ASSERT_TRUE(editor) << "no editor window appeared";
    EXPECT_EQ(status, kOfxStatOK);
    EXPECT_EQ(host.log().count("paramSetValue binaryStateParam"), 1u) << "the state is stored after the editor";
    host.destroy_instance(e);
}

}  // namespace
}  // namespace zt1::dialog_test
