// The editor dialogs of the three built plug-ins, opened through the test
// hosts under the X server: the real editor window at its preferred size,
// owned by the host's window, a modal loop that ends when the user closes it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/hosts/dialogs/debug_lines.h"
#include "tests/hosts/dialogs/dialog_windows.h"
#include "tests/support/holding_view.h"
#include "tests/support/refusing_view.h"
#include "tests/support/throwing_view.h"
#include "tools/ofx_host/plugin_host.h"

namespace zt1::dialog_test {
namespace {

using PluginDialogs = display_test;

const ofxhost::image_buffer::rgba source_colour{0.8, 0.4, 0.2, 1.0};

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
        for (int x = 0; x < 64; ++x) source->set_pixel(x, y, source_colour);
    auto output = std::make_shared<ofxhost::image_buffer>(bounds, 32, 0, true);
    e.clip_at("Source").attach(source);
    e.clip_at("Output").attach(output);
    ASSERT_EQ(host.create_instance(e), kOfxStatOK);
    ASSERT_EQ(host.instance_changed(e, "Open GUI"), kOfxStatOK);
    OfxStatus status = -1;
    std::thread render([&] { status = host.render(e, 0.0, bounds); });
    auto editor = wait_for_window(editor_title);
    std::uint32_t shown = 0;
    if (editor) {
        expect_editor_over(*editor, main);
        const editor_points at(*editor);
        // The frame being rendered, as the preview worker renders it.
        const std::uint32_t first = wait_for_preview(*editor);
        expect_shown(first, source_colour[0], source_colour[1], source_colour[2]);
        EXPECT_LT(cpu_seconds_while_idle(), 0.3) << "the open editor waits for events";
        edit_strength(*editor);
        shown = wait_for_change(*editor, at.preview_centre(), first);
        EXPECT_NE(shown, first) << "the preview follows the edit";
        keep_screenshot(*editor, "dialog_openfx");
        win32::test::user_close(editor->handle);
    }
    render.join();
    ASSERT_TRUE(editor) << "no editor window appeared";
    EXPECT_EQ(status, kOfxStatOK);
    EXPECT_GT(e.params().at("Strength").value().doubles.at(0), 0.0) << "the edit reached the host";
    EXPECT_EQ(host.log().count("paramSetValue binaryStateParam"), 1u) << "the state is stored after the editor";
    // The render after the editor is what its preview showed.
    const auto out = output->pixel(32, 24);
    expect_shown(shown, out[0], out[1], out[2]);
    host.destroy_instance(e);
}

// Values the plug-in wrote to the host's parameters, the stored state aside.
std::size_t parameter_writes(ofxhost::plugin_host& host)
{
    return host.log().count("paramSetValue") - host.log().count("paramSetValue binaryStateParam");
}

// The test bundle's instance over two blank 64 x 48 pictures, "Open GUI" pressed.
ofxhost::effect& instance_asking_for_the_editor(ofxhost::plugin_host& host)
{
    EXPECT_EQ(host.load(LUMIVEX_OFX_TEST_BUNDLE), kOfxStatOK);
    EXPECT_EQ(host.describe(), kOfxStatOK);
    EXPECT_EQ(host.describe_in_context(), kOfxStatOK);
    ofxhost::effect& e = host.new_instance();
    const OfxRectI bounds{0, 0, 64, 48};
    e.clip_at("Source").attach(std::make_shared<ofxhost::image_buffer>(bounds, 32, 0, true));
    e.clip_at("Output").attach(std::make_shared<ofxhost::image_buffer>(bounds, 32, 0, true));
    EXPECT_EQ(host.create_instance(e), kOfxStatOK);
    EXPECT_EQ(host.instance_changed(e, "Open GUI"), kOfxStatOK);
    return e;
}

// A throw inside the editor's loop: the render action that ran the editor
// fails with the status for what was thrown, and neither the values nor the
// state of a half-finished edit are written to the host, not then and not
// by the next render.
TEST_F(PluginDialogs, OpenFxEditorThatThrowsFailsTheRenderWithoutWritingBack)
{
    struct row {
        const char* name;
        std::string view;
        const char* why;  // on the debug output
        OfxStatus status;
    };
    const std::vector<row> rows = {
        {"an error", test::throwing_view_switch, "test view: idle failed", kOfxStatFailed},
        {"out of memory", test::out_of_memory_view_switch, "std::bad_alloc", kOfxStatErrMemory},
        // As the plug-in's own code throws a status for the main entry to answer.
        {"an OpenFX status", test::code_view_switch(kOfxStatErrValue), "unknown exception", kOfxStatErrValue},
    };
    const OfxRectI bounds{0, 0, 64, 48};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        host_main_window main;
        ofxhost::plugin_host host;
        ofxhost::effect& e = instance_asking_for_the_editor(host);
        const double strength = e.params().at("Strength").value().doubles.at(0);
        const std::size_t stores = host.log().count("paramSetValue binaryStateParam");
        const std::size_t writes = parameter_writes(host);
        OfxStatus status = kOfxStatOK;
        std::string lines;
        {
            test_view_switch view(r.view);
            lines = debug_lines_of([&] { status = host.render(e, 0.0, bounds); });
        }
        EXPECT_EQ(status, r.status);
        expect_failed_editor_cleaned_up(lines, r.why);
        EXPECT_EQ(e.params().at("Strength").value().doubles.at(0), strength);
        EXPECT_EQ(host.log().count("paramSetValue binaryStateParam"), stores) << "a state was stored";
        EXPECT_EQ(parameter_writes(host), writes) << "the failed editor wrote a parameter";
        // A render action may not set parameters: the next one must find nothing queued.
        EXPECT_EQ(host.render(e, 0.0, bounds), kOfxStatOK);
        EXPECT_EQ(parameter_writes(host), writes) << "the render after the failed editor wrote a parameter";
        EXPECT_EQ(e.params().at("Strength").value().doubles.at(0), strength);
        host.destroy_instance(e);
    }
}

// A view that will not open: the render goes on as after a closed editor
// without a display, with nothing to write back.
TEST_F(PluginDialogs, OpenFxEditorThatWillNotOpenRendersAsWithoutAWindow)
{
    host_main_window main;
    ofxhost::plugin_host host;
    ofxhost::effect& e = instance_asking_for_the_editor(host);
    const double strength = e.params().at("Strength").value().doubles.at(0);
    const std::size_t writes = parameter_writes(host);
    OfxStatus status = -1;
    std::string lines;
    {
        test_view_switch view(test::refusing_view_switch);
        lines = debug_lines_of([&] { status = host.render(e, 0.0, {0, 0, 64, 48}); });
    }
    EXPECT_EQ(status, kOfxStatOK);
    expect_refused_editor_gone(lines);
    EXPECT_EQ(lines.find("GUI window: begin modal."), std::string::npos) << lines;
    EXPECT_EQ(e.params().at("Strength").value().doubles.at(0), strength);
    EXPECT_EQ(parameter_writes(host), writes);
    host.destroy_instance(e);
}

// A control grabbed, moved once and held still for many rounds: its reduced
// pass is shown and then no pass starts until it is released, which gives
// the full pass once.
TEST_F(PluginDialogs, OpenFxControlHeldStillStartsNoPassUntilItsRelease)
{
    host_main_window main;
    ofxhost::plugin_host host;
    ASSERT_EQ(host.load(LUMIVEX_OFX_TEST_BUNDLE), kOfxStatOK);
    ASSERT_EQ(host.describe(), kOfxStatOK);
    ASSERT_EQ(host.describe_in_context(), kOfxStatOK);
    ofxhost::effect& e = host.new_instance();
    const OfxRectI bounds{0, 0, 64, 48};
    e.clip_at("Source").attach(std::make_shared<ofxhost::image_buffer>(bounds, 32, 0, true));
    e.clip_at("Output").attach(std::make_shared<ofxhost::image_buffer>(bounds, 32, 0, true));
    ASSERT_EQ(host.create_instance(e), kOfxStatOK);
    ASSERT_EQ(host.instance_changed(e, "Open GUI"), kOfxStatOK);
    OfxStatus status = kOfxStatFailed;
    std::string lines;
    {
        test_view_switch view(test::holding_view_switch);
        lines = debug_lines_of([&] { status = host.render(e, 0.0, bounds); });
    }
    EXPECT_EQ(status, kOfxStatOK);
    EXPECT_NE(lines.find("Test view: 0 passes while held, 1 after release, 1 of them full."), std::string::npos)
        << lines;
    EXPECT_EQ(e.params().at("Strength").value().doubles.at(0), test::holding_view_strength) << "the edit was kept";
    host.destroy_instance(e);
}

}  // namespace
}  // namespace zt1::dialog_test
