/*
 * Checks how the fake host and the invert filter behave when suites are withheld. A missing
 * required suite ends the run at its first acquire, a missing optional descriptor suite only stops
 * the registry use, and no basic suite at all fails the run before any acquire. The last test
 * calls the basic suite directly for acquiring, releasing and version matching.
 */
#include <gtest/gtest.h>

#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_invert_fixture.h"

namespace zt1::test {
namespace {

TEST(PsFakeHostMissingSuites, RequiredSuitesMissingStopTheRunAtItsFirstCall)
{
    // The log holds one acquire and the selectors stop at 1, so each required suite is first
    // acquired during the parameters selector.
    for (const char* suite : {kPSChannelPortsSuite, kPSBufferSuite}) {
        auto host = make_invert_host();
        host->remove_suite(suite);
        EXPECT_EQ(host->menu_run(), errPlugInHostInsufficient) << suite;
        EXPECT_EQ(host->selectors(), std::vector<std::int16_t>{1}) << suite;
        EXPECT_EQ(host->log().count("AcquireSuite " + std::string(suite) + " "), 1u);
        // Log lines give name, version, arrow and status; the buffer suite is asked for at version
        // 2 and channel ports at version 3.
        EXPECT_EQ(host->log().matching("AcquireSuite " + std::string(suite)).front(),
                  "AcquireSuite " + std::string(suite) + " " +
                      std::to_string(suite == std::string(kPSBufferSuite) ? 2 : 3) + " -> " +
                      std::to_string(kSPSuiteNotFoundError));

        // Restoring the suite on the same host lets the next run succeed.
        host->restore_suite(suite);
        EXPECT_EQ(host->menu_run(), noErr) << suite;
    }
}

TEST(PsFakeHostMissingSuites, OptionalSuitesMissingLeaveTheRegistryAlone)
{
    for (const char* suite : {kPSDescriptorRegistrySuite, kPSActionDescriptorSuite}) {
        // The registry is kept for the whole process, so it is cleared first to show that this run
        // adds nothing.
        ps_descriptor_registry::process().clear();
        auto host = make_invert_host();
        host->remove_suite(suite);
        EXPECT_EQ(host->menu_run(), noErr) << suite;
        EXPECT_EQ(host->registry().size(), 0u) << suite;
        for (const auto& [name, balance] : host->state().suite_balance) EXPECT_EQ(balance, 0) << name;
    }
}

TEST(PsFakeHostMissingSuites, NoBasicSuiteAtAll)
{
    auto host = make_invert_host();
    host->state().basic_suite_missing = true;
    EXPECT_EQ(host->menu_run(), errPlugInHostInsufficient);
    EXPECT_EQ(host->log().count("AcquireSuite"), 0u);
}

TEST(PsFakeHostMissingSuites, OtherSuitesAnswerWhileOffered)
{
    auto host = make_invert_host();
    const void* suite = nullptr;
    SPBasicSuite* basic = ps_fake_basic_suite();
    for (const auto& [name, version] : std::vector<std::pair<const char*, std::int32_t>>{
             {kPSPropertySuite, kPSPropertySuiteVersion1}, {kPSColorSpaceSuite, kPSColorSpaceSuiteVersion1}}) {
        EXPECT_EQ(basic->AcquireSuite(name, version, &suite), kSPNoError) << name;
        EXPECT_NE(suite, nullptr);
        EXPECT_EQ(basic->ReleaseSuite(name, version), kSPNoError);
        // Only the offered version is found; the version one above it is not.
        EXPECT_EQ(basic->AcquireSuite(name, version + 1, &suite), kSPSuiteNotFoundError) << "other version";
        host->remove_suite(name);
        // A failed acquire also sets the suite pointer to null.
        EXPECT_EQ(basic->AcquireSuite(name, version, &suite), kSPSuiteNotFoundError) << name;
        EXPECT_EQ(suite, nullptr);
    }
    // The property suite was acquired and released once, and its second acquire failed after
    // removal, so this release has no acquire to match.
    EXPECT_EQ(basic->ReleaseSuite(kPSPropertySuite, kPSPropertySuiteVersion1), kSPBadParameterError)
        << "released more often than acquired";
}

}  // namespace
}  // namespace zt1::test
