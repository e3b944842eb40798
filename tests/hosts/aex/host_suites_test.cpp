/*
 * Tests the suite broker through a whole fake_aex_host running the inverting test effect. It
 * checks that a normal session balances every acquire with a release, and that a missing suite
 * fails the command and works again once restored. It also checks that lookups match name and
 * version exactly, and that unmatched releases and suites kept past a command are reported as
 * violations.
 */
#include "platform/aesdk/pf_suites.h"
#include "tests/hosts/aex/fake_host_fixture.h"

using namespace zt1::fake_aex;
using namespace zt1::fake_aex::testing;

TEST(HostSuites, EveryAcquiredSuiteIsRecordedAndReleased)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(4, 3));
    render_frame(host, inst);
    save_project(host);
    close_project(host);
    // The effect acquired the handle suite at least once across apply, render, save and close, and
    // released every suite it acquired.
    EXPECT_GT(host.suites().acquire_count(kPFHandleSuite, kPFHandleSuiteVersion2), 0u);
    EXPECT_EQ(host.suites().outstanding(), 0);
    // Comparing log entry counts checks the same balance from the log's side.
    EXPECT_EQ(host.log().count("AcquireSuite"), host.log().count("ReleaseSuite"));
    EXPECT_TRUE(host.log().violations().empty());
}

TEST(HostSuites, AMissingSuiteFailsTheCommandWith516)
{
    fake_aex_host host(inverting_effect());
    // Marked missing after the host is built, so only the effect's later acquire sees it.
    host.suites().set_missing(kPFHandleSuite, kPFHandleSuiteVersion2);
    ASSERT_EQ(host.global_setup(), PF_Err_NONE);
    ASSERT_EQ(host.params_setup(), PF_Err_NONE);
    effect_instance& inst = host.add_instance(pattern8(2, 2));
    // Global and parameter set-up succeeded above without the handle suite; sequence set-up fails
    // because it cannot acquire it.
    EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_SETUP, &inst), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(host.log().count("AcquireSuite", "PF Handle Suite v2 -> missing"), 1u);
    // The failed acquire left nothing outstanding.
    EXPECT_EQ(host.suites().outstanding(), 0);

    // Clearing the mark brings back the offered table, so the same instance now sets up.
    host.suites().set_missing(kPFHandleSuite, kPFHandleSuiteVersion2, false);
    EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_SETUP, &inst), PF_Err_NONE);
}

TEST(HostSuites, SuitesAreFoundByNameAndVersion)
{
    fake_aex_host host(inverting_effect());
    SPBasicSuite* sp = host_suites::basic_suite();
    const void* suite = nullptr;
    // Version 1 of the handle suite is not found although version 2 is offered, because the
    // version is part of the key; the result pointer is also set to null.
    EXPECT_EQ(sp->AcquireSuite(kPFHandleSuite, 1, &suite), kSPSuiteNotFoundError);
    EXPECT_EQ(suite, nullptr);
    EXPECT_EQ(sp->AcquireSuite("PF No Such Suite", 1, &suite), kSPSuiteNotFoundError);

    struct Named {
        const char* name;
        A_long version;
    };
    // Each of the 16 name and version pairs is acquired and released on its own, so its
    // outstanding count is 1 between the two calls.
    for (const Named n : {Named{kPFANSISuite, 1},
                          {kPFHandleSuite, 2},
                          {kPFColorSettingsSuite, 3},
                          {kPFParamUtilsSuite, 3},
                          {kPFEffectUISuite, 1},
                          {kAEGPWorldSuite, 3},
                          {kAEGPPFInterfaceSuite, 1},
                          {kAEGPItemSuite, 13},
                          {kAEGPLayerRenderOptionsSuite, 2},
                          {kAEGPRenderSuite, 5},
                          {kAEGPRenderSuite, 8},
                          {kAEGPStreamSuite, 7},
                          {kAEGPStreamSuite, 9},
                          {kAEGPDynamicStreamSuite, 5},
                          {kAEGPEffectSuite, 1},
                          {kAEGPEffectSuite, 2}}) {
        suite = nullptr;
        EXPECT_EQ(sp->AcquireSuite(n.name, n.version, &suite), kSPNoError) << n.name << " v" << n.version;
        EXPECT_NE(suite, nullptr);
        EXPECT_EQ(host.suites().outstanding(n.name, n.version), 1);
        EXPECT_EQ(sp->ReleaseSuite(n.name, n.version), kSPNoError);
    }
    EXPECT_EQ(host.suites().outstanding(), 0);
}

TEST(HostSuites, ReleasingWhatWasNotAcquiredIsAViolation)
{
    fake_aex_host host(inverting_effect());
    SPBasicSuite* sp = host_suites::basic_suite();
    // Nothing was acquired, so the release fails and logs exactly one violation.
    EXPECT_EQ(sp->ReleaseSuite(kPFANSISuite, 1), kSPSuiteNotFoundError);
    ASSERT_EQ(host.log().violations().size(), 1u);
    EXPECT_NE(host.log().violations()[0].find("not acquired"), std::string::npos);
}

TEST(HostSuites, ACommandThatKeepsASuiteIsReported)
{
    fake_aex_host host(inverting_effect());
    int fault = 1;  // the test effect keeps the ANSI suite
    // The fault value makes the test effect keep the ANSI suite, and the host reports the suite
    // still acquired after the command.
    host.send(PF_Cmd_COMPLETELY_GENERAL, nullptr, nullptr, &fault);
    ASSERT_EQ(host.log().violations().size(), 1u);
    EXPECT_NE(host.log().violations()[0].find("suites still acquired"), std::string::npos);
    EXPECT_EQ(host.suites().outstanding(kPFANSISuite, 1), 1);
    // Releases the kept suite, bringing its outstanding count back to 0.
    host_suites::basic_suite()->ReleaseSuite(kPFANSISuite, 1);
}
