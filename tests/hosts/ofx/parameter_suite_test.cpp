// Parameters through the parameter suite: definitions, the variadic value
// conventions of each type, keys and values per time.
#include <gtest/gtest.h>

#include <string>

#include "tools/ofx_host/param_set.h"
#include "tools/ofx_host/parameter_suite.h"
#include "tools/ofx_host/plugin_host.h"
#include "tools/ofx_host/property_suite.h"

namespace zt1::ofxhost {
namespace {

// descriptors is built with true and instances with false; the tests show only the first accepts
// paramDefine.
class ParameterSuite : public ::testing::Test {
protected:
    // Defines one more parameter and makes fresh instances of all of them.
    OfxParamHandle instance(const char* type, const char* name)
    {
        OfxPropertySetHandle props = nullptr;
        EXPECT_EQ(suite.paramDefine(descriptors.handle(), type, name, &props), kOfxStatOK);
        instances.instantiate_from(descriptors);
        OfxParamHandle handle = nullptr;
        EXPECT_EQ(suite.paramGetHandle(instances.handle(), name, &handle, nullptr), kOfxStatOK);
        return handle;
    }

    // Kept for the whole test so each test can check host.log().
    plugin_host host;  // logs the calls
    const OfxParameterSuiteV1& suite = *parameter_suite();
    const OfxPropertySuiteV1& props = *property_suite();
    param_set descriptors{true};
    param_set instances{false};
};

TEST_F(ParameterSuite, DefinitionsAreUniqueTypedAndOnDescriptorsOnly)
{
    OfxPropertySetHandle p = nullptr;
    ASSERT_EQ(suite.paramDefine(descriptors.handle(), kOfxParamTypeInteger, "Count", &p), kOfxStatOK);
    // An integer parameter's default refuses a double with kOfxStatErrValue and takes an int.
    EXPECT_EQ(props.propSetDouble(p, kOfxParamPropDefault, 0, 2.0), kOfxStatErrValue) << "integer defaults are ints";
    EXPECT_EQ(props.propSetInt(p, kOfxParamPropDefault, 0, 2), kOfxStatOK);
    // A recognisable non-null value made from p's own address; it is only compared, never used as
    // a property set.
    auto* const untouched = reinterpret_cast<OfxPropertySetHandle>(&p);
    p = untouched;
    EXPECT_EQ(suite.paramDefine(descriptors.handle(), kOfxParamTypeDouble, "Count", &p), kOfxStatErrExists);
    EXPECT_EQ(p, untouched) << "like real hosts, a failed call leaves the out-handle as it was";
    // An unknown type gives kOfxStatErrUnknown, defining on an instance set gives
    // kOfxStatErrBadHandle, and looking up an undefined name gives kOfxStatErrUnknown.
    EXPECT_EQ(suite.paramDefine(descriptors.handle(), "OfxParamTypeBogus", "Other", &p), kOfxStatErrUnknown);
    EXPECT_EQ(suite.paramDefine(instances.handle(), kOfxParamTypeDouble, "Late", &p), kOfxStatErrBadHandle);
    OfxParamHandle missing = nullptr;
    EXPECT_EQ(suite.paramGetHandle(descriptors.handle(), "Nothing", &missing, nullptr), kOfxStatErrUnknown);
    instances.instantiate_from(descriptors);
    // The default of 2 written on the descriptor becomes the instance's starting value.
    EXPECT_EQ(instances.at("Count").integer(), 2) << "instances start at the default";
    // Log lines read "paramDefine <type> <name>".
    EXPECT_EQ(host.log().matching("paramDefine").front(), "paramDefine OfxParamTypeInteger Count");
}

// Each case defines a fresh parameter P0, P1, and so on, so a repeated type never hits
// kOfxStatErrExists.
TEST_F(ParameterSuite, PropertiesOutsideATypesSetAreRefusedAsAStrictHostDoes)
{
    const struct {
        const char* type;
        const char* property;
        OfxStatus expected;
    } cases[] = {
        // Every parameter has a label, a script name and secrecy.
        {kOfxParamTypePushButton, kOfxPropLabel, kOfxStatOK},
        {kOfxParamTypePushButton, kOfxParamPropSecret, kOfxStatOK},
        {kOfxParamTypeGroup, kOfxParamPropHint, kOfxStatOK},
        // A button, a group and a page hold no value.
        {kOfxParamTypePushButton, kOfxParamPropEvaluateOnChange, kOfxStatErrUnknown},
        {kOfxParamTypePushButton, kOfxParamPropPersistant, kOfxStatErrUnknown},
        {kOfxParamTypePushButton, kOfxParamPropAnimates, kOfxStatErrUnknown},
        {kOfxParamTypeGroup, kOfxParamPropEvaluateOnChange, kOfxStatErrUnknown},
        {kOfxParamTypePage, kOfxParamPropCanUndo, kOfxStatErrUnknown},
        // Everything that holds one may ask not to be evaluated.
        {kOfxParamTypeBoolean, kOfxParamPropEvaluateOnChange, kOfxStatOK},
        {kOfxParamTypeCustom, kOfxParamPropEvaluateOnChange, kOfxStatOK},
        {kOfxParamTypeCustom, kOfxParamPropPersistant, kOfxStatOK},
        // Ranges are for numbers; booleans, choices and texts have none.
        {kOfxParamTypeInteger, kOfxParamPropMin, kOfxStatOK},
        {kOfxParamTypeBoolean, kOfxParamPropMin, kOfxStatErrUnknown},
        {kOfxParamTypeChoice, kOfxParamPropDisplayMax, kOfxStatErrUnknown},
        {kOfxParamTypeString, kOfxParamPropMax, kOfxStatErrUnknown},
        {kOfxParamTypeCustom, kOfxParamPropMin, kOfxStatErrUnknown},
        // Each type's own properties stay its own.
        {kOfxParamTypeInteger, kOfxParamPropDigits, kOfxStatErrUnknown},
        {kOfxParamTypeRGBA, kOfxParamPropDoubleType, kOfxStatErrUnknown},
        {kOfxParamTypeDouble, kOfxParamPropDimensionLabel, kOfxStatErrUnknown},
        {kOfxParamTypeDouble, kOfxParamPropChoiceOption, kOfxStatErrUnknown},
        {kOfxParamTypeInteger, kOfxParamPropStringMode, kOfxStatErrUnknown},
    };
    int defined = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.property);
        const std::string name = "P" + std::to_string(defined++);
        OfxPropertySetHandle p = nullptr;
        ASSERT_EQ(suite.paramDefine(descriptors.handle(), c.type, name.c_str(), &p), kOfxStatOK);
        int dimension = 0;
        // The dimension query is used as a presence test for the property on that type.
        OfxStatus status = props.propGetDimension(p, c.property, &dimension);
        if (status == kOfxStatOK) {
            // Written with its own type, so only its presence decides.
            switch (descriptors.at(name).properties().type(c.property)) {
            case property_type::integer: status = props.propSetInt(p, c.property, 0, 0); break;
            case property_type::real: status = props.propSetDouble(p, c.property, 0, 0.0); break;
            case property_type::string: status = props.propSetString(p, c.property, 0, ""); break;
            case property_type::pointer: status = props.propSetPointer(p, c.property, 0, nullptr); break;
            }
        } else {
            // An absent property must refuse a write with the same status its read got.
            EXPECT_EQ(props.propSetInt(p, c.property, 0, 0), status) << "a write is refused as the read was";
        }
        EXPECT_EQ(status, c.expected);
    }
}

// Values pass by value when set and by pointer when read: one int or double, four doubles for
// RGBA, two ints for Integer2D, one string for a custom parameter.
TEST_F(ParameterSuite, EachTypePassesItsValuesByTheStandardConvention)
{
    {
        auto h = instance(kOfxParamTypeInteger, "Integer");
        int v = 0;
        ASSERT_EQ(suite.paramSetValue(h, 42), kOfxStatOK);
        ASSERT_EQ(suite.paramGetValue(h, &v), kOfxStatOK);
        EXPECT_EQ(v, 42);
    }
    {
        auto h = instance(kOfxParamTypeBoolean, "Boolean");
        int v = 0;
        ASSERT_EQ(suite.paramSetValue(h, 1), kOfxStatOK);
        ASSERT_EQ(suite.paramGetValue(h, &v), kOfxStatOK);
        EXPECT_EQ(v, 1);
    }
    {
        auto h = instance(kOfxParamTypeDouble, "Double");
        double v = 0;
        ASSERT_EQ(suite.paramSetValue(h, 0.125), kOfxStatOK);
        ASSERT_EQ(suite.paramGetValue(h, &v), kOfxStatOK);
        EXPECT_EQ(v, 0.125);
    }
    {
        auto h = instance(kOfxParamTypeRGBA, "Colour");
        double r = 0, g = 0, b = 0, a = 0;
        ASSERT_EQ(suite.paramSetValue(h, 0.1, 0.2, 0.3, 0.4), kOfxStatOK);
        ASSERT_EQ(suite.paramGetValue(h, &r, &g, &b, &a), kOfxStatOK);
        EXPECT_EQ(r, 0.1);
        EXPECT_EQ(g, 0.2);
        EXPECT_EQ(b, 0.3);
        EXPECT_EQ(a, 0.4);
        // The RGBA value is also stored as four doubles in the parameter.
        EXPECT_EQ(instances.at("Colour").value().doubles, (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
    }
    {
        auto h = instance(kOfxParamTypeInteger2D, "Size");
        int x = 0, y = 0;
        ASSERT_EQ(suite.paramSetValue(h, 3, -4), kOfxStatOK);
        ASSERT_EQ(suite.paramGetValue(h, &x, &y), kOfxStatOK);
        EXPECT_EQ(x, 3);
        EXPECT_EQ(y, -4);
    }
    {
        auto h = instance(kOfxParamTypeCustom, "Blob");
        char* text = nullptr;
        // The custom value is a string and comes back with the same contents.
        ASSERT_EQ(suite.paramSetValue(h, "QUJD"), kOfxStatOK);
        ASSERT_EQ(suite.paramGetValue(h, &text), kOfxStatOK);
        EXPECT_STREQ(text, "QUJD");
    }
    {
        auto h = instance(kOfxParamTypePushButton, "Press");
        int v = 0;
        // A push button holds no value, so reading one gives kOfxStatErrUnsupported.
        EXPECT_EQ(suite.paramGetValue(h, &v), kOfxStatErrUnsupported);
    }
}

TEST_F(ParameterSuite, KeysAndValuesPerTimeAreReadAtTheirTimes)
{
    auto h = instance(kOfxParamTypeDouble, "Amount");
    parameter& amount = instances.at("Amount");
    // Current value 0.5 plus a value for time 7 only: reading at 7 gives 0.75, at 6 the current
    // 0.5.
    amount.set_reals({0.5});
    amount.set_value_at(7.0, {{}, {0.75}, {}});
    unsigned int keys = 99;
    double v = 0;
    ASSERT_EQ(suite.paramGetNumKeys(h, &keys), kOfxStatOK);
    // A value per time adds no key.
    EXPECT_EQ(keys, 0u) << "values per time are not keys";
    suite.paramGetValueAtTime(h, 7.0, &v);
    EXPECT_EQ(v, 0.75);
    suite.paramGetValueAtTime(h, 6.0, &v);
    EXPECT_EQ(v, 0.5);

    // With keys at 10 (1.0) and 20 (2.0), reads hold the nearest earlier key: 5 and 15 give 1.0,
    // 20 and 99 give 2.0, with no interpolation at 15.
    ASSERT_EQ(suite.paramSetValueAtTime(h, 10.0, 1.0), kOfxStatOK);
    ASSERT_EQ(suite.paramSetValueAtTime(h, 20.0, 2.0), kOfxStatOK);
    suite.paramGetNumKeys(h, &keys);
    EXPECT_EQ(keys, 2u);
    const std::pair<double, double> reads[] = {{5.0, 1.0}, {10.0, 1.0}, {15.0, 1.0}, {20.0, 2.0}, {99.0, 2.0}};
    for (const auto& [time, expected] : reads) {
        suite.paramGetValueAtTime(h, time, &v);
        EXPECT_EQ(v, expected) << "at " << time;
    }
    // Setting keys leaves the current value at 0.5.
    suite.paramGetValue(h, &v);
    EXPECT_EQ(v, 0.5) << "keys leave the current value";
    OfxTime t = 0;
    int index = -1;
    // Key indices are 0-based and in time order: index 1 is time 20, and index 2 is past the end.
    EXPECT_EQ(suite.paramGetKeyTime(h, 1, &t), kOfxStatOK);
    EXPECT_EQ(t, 20.0);
    EXPECT_EQ(suite.paramGetKeyTime(h, 2, &t), kOfxStatErrBadIndex);
    // Searching backwards (-1) from 12 finds key 0 at time 10; direction 0 asks for a key exactly
    // at 12, and there is none.
    EXPECT_EQ(suite.paramGetKeyIndex(h, 12.0, -1, &index), kOfxStatOK);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(suite.paramGetKeyIndex(h, 12.0, 0, &index), kOfxStatFailed);
    EXPECT_EQ(suite.paramDeleteKey(h, 10.0), kOfxStatOK);
    // Deleting a key that is already gone gives kOfxStatErrBadIndex.
    EXPECT_EQ(suite.paramDeleteKey(h, 10.0), kOfxStatErrBadIndex);
    EXPECT_EQ(suite.paramDeleteAllKeys(h), kOfxStatOK);
    EXPECT_TRUE(amount.key_times().empty());
    // Log lines print the time without decimals, so 10.0 shows as "10".
    EXPECT_EQ(host.log().count("paramSetValueAtTime Amount 10"), 1u);
}

// A descriptor's handle can be looked up but holds no value; setting it is refused, as is a null
// handle.
TEST_F(ParameterSuite, DescriptorsHaveNoValueToSet)
{
    OfxPropertySetHandle p = nullptr;
    suite.paramDefine(descriptors.handle(), kOfxParamTypeDouble, "Fixed", &p);
    OfxParamHandle h = nullptr;
    suite.paramGetHandle(descriptors.handle(), "Fixed", &h, nullptr);
    EXPECT_EQ(suite.paramSetValue(h, 1.0), kOfxStatErrBadHandle);
    EXPECT_EQ(suite.paramSetValue(nullptr, 1.0), kOfxStatErrBadHandle);
}

}  // namespace
}  // namespace zt1::ofxhost
