/*
 * Checks that items the invert filter keeps in the descriptor registry outlive a run and the host
 * that made it. Also checks how the registry and action descriptor suites answer missing keys,
 * missing data and freed descriptors. The first test relies on invert_runs and the registry both
 * carrying over from one host to the next within the process.
 */
#include <gtest/gtest.h>

#include "platform/pssdk/ps_four_char_codes.h"
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_invert_fixture.h"

namespace zt1::test {
namespace {

TEST(PsFakeHostRegistry, KeepsItemsBetweenRunsAndHosts)
{
    {
        auto host = make_invert_host();
        ASSERT_EQ(host->menu_run(), noErr);
        ASSERT_EQ(host->repeat_run(), noErr);
        // invert_runs counts across hosts, which is why it reaches 3 after the second host's run.
        EXPECT_EQ(invert_runs(), 2);
        // Every descriptor the filter got from Get or Make was freed again.
        EXPECT_EQ(host->live_action_descriptors(), 0u);
        // This host's log shows exactly one Get that found the filter's key.
        EXPECT_EQ(host->log().count("Get " + std::string(ps_invert_registry_key) + " found"), 1u);
    }
    // The module unloaded and loaded again: the process keeps the registry.
    auto host = make_invert_host();
    ASSERT_EQ(host->menu_run(), noErr);
    EXPECT_EQ(invert_runs(), 3);
    const ps_descriptor_registry::entry* e = host->registry().find(ps_invert_registry_key);
    ASSERT_NE(e, nullptr);
    // The filter registered its item as persistent.
    EXPECT_TRUE(e->persistent);
}

TEST(PsFakeHostRegistry, SuitesAnswerMissingItemsAndForeignDescriptors)
{
    auto host = make_invert_host();
    const PSDescriptorRegistryProcs* registry = ps_fake_descriptor_registry_suite();
    const PSActionDescriptorProcs* descriptors = ps_fake_action_descriptor_suite();

    // d starts non-null, so the check below proves that Get writes null for a missing key.
    PIActionDescriptor d = reinterpret_cast<PIActionDescriptor>(1);
    EXPECT_EQ(registry->Get("nothing here", &d), kSPNoError);
    EXPECT_EQ(d, nullptr);

    ASSERT_EQ(descriptors->Make(&d), kSPNoError);
    std::int32_t value = 42;
    ASSERT_EQ(descriptors->PutData(d, ps_four_char("abcd"), 4, &value), kSPNoError);
    ASSERT_EQ(registry->Register("key", d, false), kSPNoError);
    // The caller frees its own descriptor after Register, and Get still returns one that holds the
    // data.
    ASSERT_EQ(descriptors->Free(d), kSPNoError);

    PIActionDescriptor got = nullptr;
    ASSERT_EQ(registry->Get("key", &got), kSPNoError);
    ASSERT_NE(got, nullptr);
    std::int32_t length = 0;
    EXPECT_EQ(descriptors->GetDataLength(got, ps_four_char("abcd"), &length), kSPNoError);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(descriptors->GetDataLength(got, ps_four_char("none"), &length), errMissingParameter);
    EXPECT_EQ(descriptors->Free(got), kSPNoError);
    EXPECT_TRUE(host->misuse().empty());

    // A freed descriptor is refused, not used.
    EXPECT_EQ(descriptors->Free(got), kSPBadParameterError);
    EXPECT_EQ(descriptors->GetData(got, ps_four_char("abcd"), &value), kSPBadParameterError);
    // Both calls on the freed descriptor count as misuse.
    EXPECT_EQ(host->misuse().size(), 2u);
    // The entry keeps the non-persistent flag it was registered with.
    EXPECT_FALSE(host->registry().find("key")->persistent);
}

}  // namespace
}  // namespace zt1::test
