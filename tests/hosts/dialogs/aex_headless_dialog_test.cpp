// The dialog without an X server: no editor opens, the host call goes on.
#include <gtest/gtest.h>

#include "tests/hosts/dialogs/debug_lines.h"
#include "tests/hosts/aex/fake_aex_host.h"
#include "tests/hosts/aex/host_scenarios.h"

namespace zt1::dialog_test {
namespace {

TEST(HeadlessDialogs, AfterEffectsOpenGuiReturnsWithoutAWindow)
{
    fake_aex::fake_aex_host host(LUMIVEX_AEX_MODULE);
    fake_aex::pixel_world layer(8, 4, fake_aex::pixel_depth::bits8);
    fake_aex::effect_instance& inst = fake_aex::apply_effect(host, layer);
    PF_Err result = -1;
    const std::string lines = debug_lines_of([&] { result = fake_aex::open_dialog(host, inst); });
    EXPECT_EQ(result, PF_Err_NONE);
    EXPECT_NE(lines.find("No window created."), std::string::npos) << lines;
}

}  // namespace
}  // namespace zt1::dialog_test
