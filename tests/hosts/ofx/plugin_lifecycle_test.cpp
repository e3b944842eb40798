// The test host driving a real plug-in binary through dlopen: loading,
// describing, instances, parameters and instance changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ofx_host/plugin_host.h"

namespace zt1::ofxhost {
namespace {

using strings = std::vector<std::string>;

// The plug-in path comes from the LUMIVEX_INVERT_PLUGIN macro; the expected identifier and version
// 2.3 match the plug-in's record.
TEST(PluginLifecycle, LoadsTheBinaryChecksItsRecordAndFetchesTheSuites)
{
    plugin_host host;
    ASSERT_EQ(host.load(LUMIVEX_INVERT_PLUGIN), kOfxStatOK);
    EXPECT_EQ(host.plugin_count(), 1);
    EXPECT_STREQ(host.plugin().pluginIdentifier, "org.lumivex.test.invert");
    EXPECT_EQ(host.plugin().pluginVersionMajor, 2u);
    EXPECT_EQ(host.plugin().pluginVersionMinor, 3u);
    // The fetches are logged in the order the plug-in's load makes them, as "fetchSuite <name>
    // <version>".
    EXPECT_EQ(
        host.log().matching("fetchSuite"),
        (strings{"fetchSuite OfxImageEffectSuite 1", "fetchSuite OfxPropertySuite 1", "fetchSuite OfxParameterSuite 1",
                 "fetchSuite OfxMemorySuite 1", "fetchSuite OfxMultiThreadSuite 1", "fetchSuite OfxMessageSuite 1",
                 "fetchSuite OfxInteractSuite 1"}));
    // The trailing number is the returned status; 0 is kOfxStatOK.
    EXPECT_EQ(host.log().count("action OfxActionLoad = 0"), 1u);
}

// Each case turns one suite off through a member pointer; only the three suites whose absence the
// plug-in's load rejects should fail.
TEST(PluginLifecycle, MissingRequiredSuitesFailTheLoadButOptionalOnesDoNot)
{
    struct {
        bool host_config::*suite;
        OfxStatus expected;
    } cases[] = {
        {&host_config::property_suite, kOfxStatErrMissingHostFeature},
        {&host_config::image_effect_suite, kOfxStatErrMissingHostFeature},
        {&host_config::parameter_suite, kOfxStatErrMissingHostFeature},
        {&host_config::memory_suite, kOfxStatOK},
        {&host_config::multithread_suite, kOfxStatOK},
        {&host_config::message_suite, kOfxStatOK},
        {&host_config::interact_suite, kOfxStatOK},
    };
    for (const auto& c : cases) {
        host_config config;
        config.*c.suite = false;
        plugin_host host(config);
        EXPECT_EQ(host.load(LUMIVEX_INVERT_PLUGIN), c.expected);
    }
}

// A missing file and a library without OpenFX exports both throw load_error, and asking for a
// plug-in when none is loaded throws std::logic_error.
TEST(PluginLifecycle, UnusableBinariesAreReportedNotLoaded)
{
    plugin_host host;
    EXPECT_THROW(host.load("/nonexistent/plugin.ofx"), load_error);
    EXPECT_THROW(host.load("libm.so.6"), load_error) << "a library without the OpenFX exports";
    EXPECT_THROW(host.plugin(), std::logic_error);
}

class LoadedPlugin : public ::testing::Test {
protected:
    // Every LoadedPlugin test starts with the load, describe and describe-in-context actions done;
    // an ASSERT failure here stops the test.
    void SetUp() override
    {
        ASSERT_EQ(host.load(LUMIVEX_INVERT_PLUGIN), kOfxStatOK);
        ASSERT_EQ(host.describe(), kOfxStatOK);
        ASSERT_EQ(host.describe_in_context(), kOfxStatOK);
    }
    plugin_host host;
};

TEST_F(LoadedPlugin, DescribeRecordsExactlyWhatThePluginSet)
{
    auto& d = host.descriptor().properties();
    // written() lists properties in the order they were set, exactly the six describe writes.
    EXPECT_EQ(d.written(), (strings{"OfxPropLabel", "OfxImageEffectPluginPropGrouping",
                                    "OfxImageEffectPropSupportedContexts", "OfxImageEffectPropSupportedPixelDepths",
                                    "OfxImageEffectPluginRenderThreadSafety", "OfxImageEffectPropMultipleClipDepths"}));
    EXPECT_EQ(d.strings(kOfxImageEffectPropSupportedPixelDepths),
              (strings{kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat}));
    EXPECT_EQ(d.string(kOfxImageEffectPluginPropGrouping), "Lumivex Tests");
    // The descriptor's label also appears on the context descriptor.
    EXPECT_EQ(host.context_descriptor().properties().string(kOfxPropLabel), "Invert") << "carried into the context";
}

TEST_F(LoadedPlugin, DescribeInContextDefinesClipsAndTypedParameters)
{
    effect& d = host.context_descriptor();
    // Clips and parameters keep their definition order: Output before Source, and Amount through
    // Reset.
    ASSERT_EQ(d.clips().size(), 2u);
    EXPECT_EQ(d.clips()[0]->name(), "Output");
    EXPECT_EQ(d.clips()[1]->name(), "Source");
    EXPECT_EQ(d.clips()[1]->properties().strings(kOfxImageEffectPropSupportedComponents),
              (strings{kOfxImageComponentRGBA}));
    strings names, types;
    for (auto* p : d.params().all()) {
        names.push_back(p->name());
        types.push_back(p->type());
    }
    EXPECT_EQ(names, (strings{"Amount", "Offset", "Enabled", "Tint", "State", "Reset"}));
    EXPECT_EQ(types, (strings{kOfxParamTypeDouble, kOfxParamTypeInteger, kOfxParamTypeBoolean, kOfxParamTypeRGBA,
                              kOfxParamTypeCustom, kOfxParamTypePushButton}));
    auto& amount = d.params().at("Amount").properties();
    EXPECT_EQ(amount.written(), (strings{kOfxParamPropDefault, kOfxParamPropMin, kOfxParamPropMax}));
    EXPECT_EQ(d.params().at("Offset").properties().ints(kOfxParamPropMin), (std::vector<int>{-255}));
    EXPECT_EQ(d.params().at("Tint").properties().doubles(kOfxParamPropDefault), (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(d.params().at("State").properties().integer(kOfxParamPropSecret), 1);
    EXPECT_EQ(d.params().at("Reset").properties().string(kOfxPropLabel), "Reset all");
}

// State is set before create_instance so the plug-in has text to measure; each create reads State
// once, giving two log entries.
TEST_F(LoadedPlugin, InstancesGetTheirOwnDataAndLoseItOnDestroy)
{
    effect& first = host.new_instance();
    first.params().at("State").set_text("c3RhdGU=");
    ASSERT_EQ(host.create_instance(first), kOfxStatOK);
    effect& second = host.new_instance();
    ASSERT_EQ(host.create_instance(second), kOfxStatOK);
    EXPECT_NE(first.instance_data(), nullptr);
    EXPECT_NE(first.instance_data(), second.instance_data());
    EXPECT_EQ(first.params().at("Amount").real(), 1.0) << "the default";
    // Each instance holds one memory-suite block until it is destroyed, so destroying the first
    // leaves one.
    EXPECT_EQ(host.outstanding_allocations(), 2u) << "instance data from the memory suite";
    EXPECT_EQ(host.log().count("paramGetValue State"), 2u);
    EXPECT_EQ(host.destroy_instance(first), kOfxStatOK);
    EXPECT_EQ(host.instances(), (std::vector<effect*>{&second}));
    EXPECT_EQ(host.outstanding_allocations(), 1u);
}

// Amount and Enabled are moved off their defaults first so that the Reset press shows up as a
// change.
TEST_F(LoadedPlugin, InstanceChangedLetsThePluginWriteParametersAndPostMessages)
{
    effect& e = host.new_instance();
    ASSERT_EQ(host.create_instance(e), kOfxStatOK);
    e.params().at("Amount").set_reals({0.25});
    e.params().at("Enabled").set_ints({0});
    ASSERT_EQ(host.instance_changed(e, "Offset"), kOfxStatOK);
    EXPECT_EQ(e.params().at("Amount").real(), 0.25) << "another parameter changes nothing";
    ASSERT_EQ(host.instance_changed(e, "Reset"), kOfxStatOK);
    EXPECT_EQ(e.params().at("Amount").real(), 1.0);
    EXPECT_EQ(e.params().at("Enabled").integer(), 1);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, "Reset was pressed");
    // The plug-in leaves begin and end instance changed unhandled, and 14 is kOfxStatReplyDefault
    // in the status list; two changes give two of each.
    EXPECT_EQ(host.log().count("action OfxActionBeginInstanceChanged = 14"), 2u);
    EXPECT_EQ(host.log().count("action OfxActionEndInstanceChanged = 14"), 2u);
}

TEST_F(LoadedPlugin, ActionsThePluginDoesNotHandleGetTheDefaultReply)
{
    effect& e = host.new_instance();
    ASSERT_EQ(host.create_instance(e), kOfxStatOK);
    // Unhandled actions, a made-up one included, get kOfxStatReplyDefault; unload itself is
    // answered with kOfxStatOK.
    for (const char* action : {kOfxImageEffectActionGetRegionOfDefinition, kOfxImageEffectActionIsIdentity,
                               kOfxActionPurgeCaches, "OfxActionMadeUp"})
        EXPECT_EQ(host.send_action(action, e.handle(), nullptr, nullptr), kOfxStatReplyDefault) << action;
    EXPECT_EQ(host.unload(), kOfxStatOK);
}

}  // namespace
}  // namespace zt1::ofxhost
