/*
 * Tests reported_suite, which acquires a named suite through an SPBasicSuite when built and
 * releases it when destroyed. When either step fails, it writes that step's text into PF_OutData
 * and sets the display-error flag. The stub broker logs each call, so the tests can check what was
 * asked of the host.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/aesdk/pf_out_data.h"
#include "platform/aesdk/reported_suite.h"
#include "tests/platform/aesdk/stub_suite_broker.h"

using zt1::reported_suite;

TEST(ReportedSuite, AMissingSuiteLeavesAMessageForTheHostAndNoSuite)
{
    stub_broker::reset();
    stub_broker::missing.insert({"PF Effect UI Suite", 1});
    PF_OutData out{};
    {
        reported_suite s(&stub_broker::table, "PF Effect UI Suite", 1, &out, "Couldn't load Effect UI suite.",
                         "Couldn't unload Effect UI suite.");
        EXPECT_EQ(s.get<int>(), nullptr);
    }
    // Checked after the scope closes, so the destructor has run and has not overwritten the load
    // message.
    EXPECT_STREQ(out.return_msg, "Couldn't load Effect UI suite.");
    EXPECT_EQ(out.out_flags, PF_OutFlag_DISPLAY_ERROR_MESSAGE);
    // Only the acquire is logged: a suite that was never acquired gets no release.
    EXPECT_EQ(stub_broker::calls, (std::vector<std::string>{"acquire PF Effect UI Suite 1"}));
}

TEST(ReportedSuite, AnAcquiredSuiteIsReleasedAndAFailedReleaseReported)
{
    stub_broker::reset();
    PF_OutData out{};
    {
        reported_suite s(&stub_broker::table, "S", 1, &out, "load", "unload");
        EXPECT_EQ(s.get<int>(), &stub_broker::dummy_suite);
    }
    // A successful acquire and release leave out_flags at 0.
    EXPECT_EQ(out.out_flags, 0);
    EXPECT_EQ(stub_broker::calls.back(), "release S 1");

    stub_broker::fail_release = true;
    {
        reported_suite s(&stub_broker::table, "S", 1, &out, "load", "unload");
    }
    // The same out is reused, so the text now comes from the failed release in the destructor.
    EXPECT_STREQ(out.return_msg, "unload");
    EXPECT_EQ(out.out_flags, PF_OutFlag_DISPLAY_ERROR_MESSAGE);
}

TEST(ReportedSuite, HostMessagesAreCutToTheField)
{
    PF_OutData out{};
    zt1::report_to_host(&out, std::string(400, 'm'));
    // A 400-character text is cut to 255 characters.
    EXPECT_EQ(std::string(out.return_msg), std::string(255, 'm'));
    // A null out is accepted and nothing is written.
    zt1::report_to_host(nullptr, "nowhere");
}
