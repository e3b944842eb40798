// The dialog without an X server: no editor opens, the host call goes on.
#include <gtest/gtest.h>

#include "tests/hosts/dialogs/debug_lines.h"
#include "tools/ofx_host/plugin_host.h"

namespace zt1::dialog_test {
namespace {

TEST(HeadlessDialogs, OpenFxRendersWithoutTheEditor)
{
    ofxhost::plugin_host host;
    ASSERT_EQ(host.load(LUMIVEX_OFX_BUNDLE), kOfxStatOK);
    ASSERT_EQ(host.describe(), kOfxStatOK);
    ASSERT_EQ(host.describe_in_context(), kOfxStatOK);
    ofxhost::effect& e = host.new_instance();
    const OfxRectI bounds{0, 0, 8, 4};
    e.clip_at("Source").attach(std::make_shared<ofxhost::image_buffer>(bounds, 32, 0, true));
    e.clip_at("Output").attach(std::make_shared<ofxhost::image_buffer>(bounds, 32, 0, true));
    ASSERT_EQ(host.create_instance(e), kOfxStatOK);
    ASSERT_EQ(host.instance_changed(e, "Open GUI"), kOfxStatOK);
    OfxStatus status = -1;
    const std::string lines = debug_lines_of([&] { status = host.render(e, 0.0, bounds); });
    EXPECT_EQ(status, kOfxStatOK);
    // The host's main window is looked for first, among windows nobody shows.
    EXPECT_NE(lines.find("Host main window not found!"), std::string::npos) << lines;
    host.destroy_instance(e);
}

}  // namespace
}  // namespace zt1::dialog_test
