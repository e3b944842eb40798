// The layouts and values real OpenFX hosts rely on.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/ofx/ofx_core.h"
#include "platform/ofx/ofx_image_effect.h"
#include "platform/ofx/ofx_interact.h"
#include "platform/ofx/ofx_memory.h"
#include "platform/ofx/ofx_message.h"
#include "platform/ofx/ofx_multithread.h"
#include "platform/ofx/ofx_param.h"
#include "platform/ofx/ofx_property.h"

// Defined in the C check file, so linking and calling it proves the headers compiled as plain C.
extern "C" int lumivex_ofx_declarations_c_status_ok(void);

namespace {

// The suites are records of function pointers, so their sizes and offsets are counted in
// pointer-sized slots.
constexpr std::size_t slot = sizeof(void*);

// The absolute offsets assume 8-byte pointers and 4-byte ints: two string pointers at 0 and 8, the
// identifier at 16, two 4-byte versions at 24 and 28, then two function pointers at 32 and 40,
// giving 48.
TEST(OfxDeclarations, RecordLayoutsMatchTheStandardOnLinux64)
{
    EXPECT_EQ(sizeof(OfxHost), 2 * slot);
    EXPECT_EQ(offsetof(OfxHost, fetchSuite), slot);
    EXPECT_EQ(offsetof(OfxPlugin, pluginApi), 0u);
    EXPECT_EQ(offsetof(OfxPlugin, apiVersion), 8u);
    EXPECT_EQ(offsetof(OfxPlugin, pluginIdentifier), 16u);
    EXPECT_EQ(offsetof(OfxPlugin, pluginVersionMajor), 24u);
    EXPECT_EQ(offsetof(OfxPlugin, pluginVersionMinor), 28u);
    EXPECT_EQ(offsetof(OfxPlugin, setHost), 32u);
    EXPECT_EQ(offsetof(OfxPlugin, mainEntry), 40u);
    EXPECT_EQ(sizeof(OfxPlugin), 48u);
    // Four ints make 16 bytes, four doubles 32, two doubles 16 and two ints 8.
    EXPECT_EQ(sizeof(OfxRectI), 16u);
    EXPECT_EQ(sizeof(OfxRectD), 32u);
    EXPECT_EQ(sizeof(OfxPointD), 16u);
    EXPECT_EQ(sizeof(OfxRangeI), 8u);
}

// A host and a plug-in agree on a function only by its slot position, so these offsets pin the
// order of each suite's members.
TEST(OfxDeclarations, SuitesHaveTheStandardSlotOrder)
{
    EXPECT_EQ(sizeof(OfxPropertySuiteV1), 18 * slot);
    EXPECT_EQ(offsetof(OfxPropertySuiteV1, propSetPointerN), 4 * slot);
    EXPECT_EQ(offsetof(OfxPropertySuiteV1, propGetPointer), 8 * slot);
    EXPECT_EQ(offsetof(OfxPropertySuiteV1, propGetIntN), 15 * slot);
    EXPECT_EQ(offsetof(OfxPropertySuiteV1, propGetDimension), 17 * slot);
    EXPECT_EQ(sizeof(OfxImageEffectSuiteV1), 13 * slot);
    EXPECT_EQ(offsetof(OfxImageEffectSuiteV1, clipGetImage), 5 * slot);
    EXPECT_EQ(offsetof(OfxImageEffectSuiteV1, abort), 8 * slot);
    EXPECT_EQ(offsetof(OfxImageEffectSuiteV1, imageMemoryUnlock), 12 * slot);
    EXPECT_EQ(sizeof(OfxParameterSuiteV1), 18 * slot);
    EXPECT_EQ(offsetof(OfxParameterSuiteV1, paramGetValue), 4 * slot);
    EXPECT_EQ(offsetof(OfxParameterSuiteV1, paramSetValue), 8 * slot);
    EXPECT_EQ(offsetof(OfxParameterSuiteV1, paramGetNumKeys), 10 * slot);
    EXPECT_EQ(offsetof(OfxParameterSuiteV1, paramEditEnd), 17 * slot);
    EXPECT_EQ(sizeof(OfxMemorySuiteV1), 2 * slot);
    EXPECT_EQ(sizeof(OfxMultiThreadSuiteV1), 9 * slot);
    EXPECT_EQ(offsetof(OfxMultiThreadSuiteV1, mutexCreate), 4 * slot);
    EXPECT_EQ(sizeof(OfxMessageSuiteV1), 1 * slot);
    EXPECT_EQ(sizeof(OfxInteractSuiteV1), 3 * slot);
    // The C side returns kOfxStatOK, which must be 0 there too.
    EXPECT_EQ(lumivex_ofx_declarations_c_status_ok(), 0);
}

TEST(OfxDeclarations, StatusCodesHaveTheStandardValues)
{
    // Listed in standard order, so each code must equal its position; the loop bound 15 is the
    // number of entries.
    const int codes[] = {kOfxStatOK,
                         kOfxStatFailed,
                         kOfxStatErrFatal,
                         kOfxStatErrUnknown,
                         kOfxStatErrMissingHostFeature,
                         kOfxStatErrUnsupported,
                         kOfxStatErrExists,
                         kOfxStatErrFormat,
                         kOfxStatErrMemory,
                         kOfxStatErrBadHandle,
                         kOfxStatErrBadIndex,
                         kOfxStatErrValue,
                         kOfxStatReplyYes,
                         kOfxStatReplyNo,
                         kOfxStatReplyDefault};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(codes[i], i);
}

// The strings whose macro names differ from them, and a few every host checks.
TEST(OfxDeclarations, IrregularNamesKeepTheStandardStrings)
{
    // std::string on both sides makes the check compare contents rather than pointers.
    const std::pair<std::string, std::string> names[] = {
        {kOfxImageEffectPropSupportsMultipleClipDepths, "OfxImageEffectPropMultipleClipDepths"},
        {kOfxImageEffectPropProjectPixelAspectRatio, "OfxImageEffectPropPixelAspectRatio"},
        {kOfxParamPropPersistant, "OfxParamPropPersistant"},
        {kOfxImagePreMultiplied, "OfxImageAlphaPremultiplied"},
        {kOfxImageUnPreMultiplied, "OfxImageAlphaUnPremultiplied"},
        {kOfxImageFieldNone, "OfxFieldNone"},
        {kOfxImageEffectPluginApi, "OfxImageEffectPluginAPI"},
        {kOfxImageEffectSimpleSourceClipName, "Source"},
        {kOfxImageEffectOutputClipName, "Output"},
    };
    for (const auto& [declared, standard] : names) EXPECT_EQ(declared, standard);
    // The API version is the integer 1, not a string.
    EXPECT_EQ(kOfxImageEffectPluginApiVersion, 1);
}

}  // namespace
