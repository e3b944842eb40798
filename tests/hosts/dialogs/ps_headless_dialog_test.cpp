// The dialog without an X server: no editor opens, the host call goes on.
#include <gtest/gtest.h>

#include "tests/hosts/dialogs/debug_lines.h"
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_fake_host.h"

namespace zt1::dialog_test {
namespace {

TEST(HeadlessDialogs, PhotoshopFiltersWithTheStoredSettings)
{
    test::ps_fake_host host(LUMIVEX_PS_MODULE);
    host.set_document(test::ps_document::rgb(8, 4, 8));
    std::int16_t result = -1;
    const std::string lines = debug_lines_of([&] { result = host.menu_run(); });
    EXPECT_EQ(result, noErr);
    EXPECT_NE(lines.find("No window created."), std::string::npos) << lines;
    EXPECT_TRUE(host.recorded_action()) << "the run finished and recorded its settings";
}

}  // namespace
}  // namespace zt1::dialog_test
