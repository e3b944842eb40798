/*
 * Checks that the fake property and colour-space suites answer as the test sets them up. The
 * version property comes back with noErr, and a set version_status replaces that answer. An
 * unknown key gives errPlugInPropertyUndefined. ConvertToMonitorRGB runs the test's transform over
 * each 4-byte pixel unless color_status is set.
 */
#include <gtest/gtest.h>

#include "platform/pssdk/ps_four_char_codes.h"
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_invert_fixture.h"

namespace zt1::test {
namespace {

TEST(PsFakeHostPropertyAndColourSpace, AnswerAsSetUp)
{
    auto host = make_invert_host();
    intptr_t version = 0;
    const PSPropertySuite1* property = ps_fake_property_suite();
    EXPECT_EQ(property->getPropertyProc(kPhotoshopSignature, propVersion, 0, &version, nullptr), noErr);
    EXPECT_EQ(version, 0x00170102);
    host->state().version_status = -7;
    EXPECT_EQ(property->getPropertyProc(kPhotoshopSignature, propVersion, 0, &version, nullptr), -7);
    EXPECT_EQ(property->getPropertyProc(kPhotoshopSignature, ps_four_char("what"), 0, &version, nullptr),
              errPlugInPropertyUndefined);

    // The transform halves byte 1 of each pixel, so 200 becomes 100 and 10 becomes 5, while the
    // other bytes pass through.
    host->state().monitor_transform = [](std::uint8_t* argb) { argb[1] = static_cast<std::uint8_t>(argb[1] / 2); };
    std::uint8_t in[8] = {255, 200, 100, 50, 0, 10, 20, 30};
    std::uint8_t out[8] = {};
    EXPECT_EQ(ps_fake_color_space_suite()->ConvertToMonitorRGB(0, in, out, 2), kSPNoError);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 8), (std::vector<std::uint8_t>{255, 100, 100, 50, 0, 5, 20, 30}));
    host->state().color_status = -3;
    EXPECT_EQ(ps_fake_color_space_suite()->ConvertToMonitorRGB(0, in, out, 2), -3);
}

}  // namespace
}  // namespace zt1::test
