// What Describe and DescribeInContext tell the host: the effect's properties,
// its clips and the host parameters made from the component's parameters.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "tests/ofx_plugins/ofx_bundle_fixture.h"

namespace zt1::ofxtest {
namespace {

using ofxhost::parameter;

// Reuses the bundle fixture unchanged; each test calls start() itself.
class OfxDescription : public OfxBundle {};

TEST_F(OfxDescription, DescribeSetsExactlyTheEffectsPropertiesAndItsThreadSafety)
{
    start();
    auto& p = host.descriptor().properties();
    const std::vector<std::string> written = {kOfxImageEffectPropSupportsMultipleClipDepths,
                                              kOfxImageEffectPropSupportedPixelDepths,
                                              kOfxPropLabel,
                                              kOfxImageEffectPluginPropGrouping,
                                              kOfxImageEffectPropSupportedContexts,
                                              kOfxImageEffectPluginRenderThreadSafety,
                                              kOfxImageEffectPluginPropHostFrameThreading};
    // Comparing vectors checks the order of the writes as well, and fails on any extra property.
    EXPECT_EQ(p.written(), written);
    EXPECT_EQ(p.integer(kOfxImageEffectPropSupportsMultipleClipDepths), 0);
    EXPECT_EQ(p.strings(kOfxImageEffectPropSupportedPixelDepths), std::vector<std::string>{"OfxBitDepthFloat"});
    EXPECT_EQ(p.string(kOfxPropLabel), "Lumivex");
    EXPECT_EQ(p.string(kOfxImageEffectPluginPropGrouping), "Zentaro");
    EXPECT_EQ(p.strings(kOfxImageEffectPropSupportedContexts), std::vector<std::string>{"OfxImageEffectContextFilter"});
    EXPECT_EQ(p.string(kOfxImageEffectPluginRenderThreadSafety), "OfxImageEffectRenderInstanceSafe");
    EXPECT_EQ(p.integer(kOfxImageEffectPluginPropHostFrameThreading), 0);
}

TEST_F(OfxDescription, ClipsOutputThenSourceBothRgba)
{
    start();
    // These clips are the ones defined during DescribeInContext, listed in the order the plug-in
    // defined them.
    auto clips = host.context_descriptor().clips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name(), "Output");
    EXPECT_EQ(clips[1]->name(), "Source");
    for (auto* c : clips)
        EXPECT_EQ(c->properties().strings(kOfxImageEffectPropSupportedComponents),
                  std::vector<std::string>{"OfxImageComponentRGBA"});
}

// Keeps list order, so comparing the result also checks the order in which the parameters were
// defined.
std::vector<std::string> names_of(const std::vector<parameter*>& list)
{
    std::vector<std::string> names;
    for (auto* p : list) names.push_back(p->name());
    return names;
}

TEST_F(OfxDescription, HostParametersWithTheirTypesDefaultsRangesAndSecrecy)
{
    start();
    auto& set = host.context_descriptor().params();
    const std::vector<std::string> names = {"Open GUI", "binaryStateParam", "Strength", "Steps", "Bypass", "Tint"};
    // This is an ASSERT because the at() lookups below rely on every name being present.
    ASSERT_EQ(names_of(set.all()), names);

    auto& gui = set.at("Open GUI").properties();
    EXPECT_EQ(set.at("Open GUI").type(), kOfxParamTypePushButton);
    EXPECT_FALSE(gui.has(kOfxParamPropEvaluateOnChange)) << "a push button holds no value";
    // Nothing is written on the button at all; its type comes from the define call alone.
    EXPECT_TRUE(gui.written().empty());

    auto& state = set.at("binaryStateParam").properties();
    EXPECT_EQ(set.at("binaryStateParam").type(), kOfxParamTypeCustom);
    // The state parameter is both secret and persistent, and these are its only two written
    // properties.
    EXPECT_EQ(state.integer(kOfxParamPropSecret), 1);
    EXPECT_EQ(state.integer(kOfxParamPropPersistant), 1);

    auto& strength = set.at("Strength").properties();
    EXPECT_EQ(set.at("Strength").type(), kOfxParamTypeDouble);
    EXPECT_EQ(strength.real(kOfxParamPropDefault), 50.0);
    EXPECT_EQ(strength.real(kOfxParamPropMin), 0.0);
    EXPECT_EQ(strength.real(kOfxParamPropMax), 100.0);
    EXPECT_EQ(strength.real(kOfxParamPropDisplayMin), 0.0);
    EXPECT_EQ(strength.real(kOfxParamPropDisplayMax), 100.0);
    // Secret reads 0 here only as the host's default: the written() list below has no Secret for
    // Strength.
    EXPECT_EQ(strength.integer(kOfxParamPropSecret), 0);

    auto& steps = set.at("Steps").properties();
    EXPECT_EQ(set.at("Steps").type(), kOfxParamTypeInteger);
    EXPECT_EQ(steps.integer(kOfxParamPropDefault), 5);
    EXPECT_EQ(steps.integer(kOfxParamPropMin), 0);
    EXPECT_EQ(steps.integer(kOfxParamPropMax), 10);
    EXPECT_EQ(steps.integer(kOfxParamPropDisplayMin), 0);
    EXPECT_EQ(steps.integer(kOfxParamPropDisplayMax), 10);

    auto& bypass = set.at("Bypass").properties();
    EXPECT_EQ(set.at("Bypass").type(), kOfxParamTypeBoolean);
    EXPECT_EQ(bypass.integer(kOfxParamPropDefault), 0);
    // Only Bypass writes Secret among the four component parameters, and it writes it last.
    EXPECT_EQ(bypass.integer(kOfxParamPropSecret), 1) << "a hidden parameter has no control of the host's";

    auto& tint = set.at("Tint").properties();
    EXPECT_EQ(set.at("Tint").type(), kOfxParamTypeRGBA);
    // Exact double comparison, so each default must be stored unchanged.
    EXPECT_EQ(tint.doubles(kOfxParamPropDefault), (std::vector<double>{0.5, 0.25, 0.0, 1.0})) << "r, g, b, a";
    EXPECT_EQ(tint.integer(kOfxParamPropSecret), 0);

    for (const char* name : {"Strength", "Steps", "Bypass", "Tint"}) {
        // Each of the four has its name as both script name and label.
        EXPECT_EQ(set.at(name).properties().string(kOfxParamPropScriptName), name);
        EXPECT_EQ(set.at(name).properties().string(kOfxPropLabel), name);
    }

    // The host is strict: a property outside a type's set would be refused
    // and missing here.
    using names_list = std::vector<std::string>;
    // The shared order for the numeric parameters is default, range, display range, script name
    // and then label.
    const names_list ranged = {
        kOfxParamPropDefault,    kOfxParamPropMin,        kOfxParamPropMax, kOfxParamPropDisplayMin,
        kOfxParamPropDisplayMax, kOfxParamPropScriptName, kOfxPropLabel};
    EXPECT_EQ(state.written(), (names_list{kOfxParamPropSecret, kOfxParamPropPersistant}));
    EXPECT_EQ(strength.written(), ranged);
    EXPECT_EQ(steps.written(), ranged);
    EXPECT_EQ(bypass.written(),
              (names_list{kOfxParamPropDefault, kOfxParamPropScriptName, kOfxPropLabel, kOfxParamPropSecret}));
    EXPECT_EQ(tint.written(), (names_list{kOfxParamPropDefault, kOfxParamPropScriptName, kOfxPropLabel}));
}

TEST_F(OfxDescription, ARepeatedDescribeDefinesEachParameterOnce)
{
    start();
    // A second pass over both describe actions, on top of the one start() made.
    ASSERT_EQ(host.describe(), kOfxStatOK);
    ASSERT_EQ(host.describe_in_context(), kOfxStatOK);
    EXPECT_EQ(names_of(host.context_descriptor().params().all()),
              (std::vector<std::string>{"Open GUI", "binaryStateParam", "Strength", "Steps", "Bypass", "Tint"}));
    // The log records every define call, so 12 means six names in each of two passes and no extra
    // attempts.
    EXPECT_EQ(host.log().count("paramDefine"), 12u) << "six per describe-in-context, no failed duplicates";
}

class OfxDescriptionRefusing : public OfxBundle {
protected:
    static ofxhost::host_config refusing()
    {
        ofxhost::host_config config;
        // The host refuses the definition of these two names; every other definition still
        // succeeds.
        config.refused_definitions = {"Steps", "binaryStateParam"};
        return config;
    }
    // The refusing configuration reaches the host through the base constructor.
    OfxDescriptionRefusing() : OfxBundle(refusing()) {}
};

TEST_F(OfxDescriptionRefusing, AFailedDefinitionSetsNoPropertiesOnTheParameterDefinedBefore)
{
    start();
    auto& set = host.context_descriptor().params();
    // The refused names are missing, and the rest keep their relative order.
    EXPECT_EQ(names_of(set.all()), (std::vector<std::string>{"Open GUI", "Strength", "Bypass", "Tint"}));
    auto& gui = set.at("Open GUI").properties();
    // Open GUI, defined just before the refused state parameter, gets nothing written, so Secret
    // reads the host default 0.
    EXPECT_EQ(gui.integer(kOfxParamPropSecret), 0);
    EXPECT_TRUE(gui.written().empty());
    // Strength, defined just before the refused Steps, keeps its normal properties, with no Secret
    // added.
    auto& strength = set.at("Strength").properties();
    EXPECT_EQ(strength.real(kOfxParamPropDefault), 50.0);
    EXPECT_EQ(strength.real(kOfxParamPropMax), 100.0);
    EXPECT_FALSE(strength.was_written(kOfxParamPropSecret));
}

}  // namespace
}  // namespace zt1::ofxtest
