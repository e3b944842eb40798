// The test host's property sets, through the property suite a plug-in uses.
#include <gtest/gtest.h>

#include <string>

#include "tools/ofx_host/param_set.h"
#include "tools/ofx_host/property_set.h"
#include "tools/ofx_host/property_suite.h"

namespace zt1::ofxhost {
namespace {

class PropertySuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ints holds two values, so index 1 exists and index 2 is past the end. Variable starts
        // empty and, being declared with false, lets writes change its dimension, as the dimension
        // test shows.
        set.declare_int("Ints", {1, 2});
        set.declare_double("Double", {0.5});
        set.declare_string("String", {"a"});
        set.declare_pointer("Pointer", {nullptr});
        set.declare_string("Variable", {}, false);
    }
    // h is declared after set because members are built in declaration order, and h reads set's
    // handle.
    const OfxPropertySuiteV1& suite = *property_suite();
    property_set set{"test"};
    OfxPropertySetHandle h = set.handle();
};

TEST_F(PropertySuite, EachTypeRoundTripsThroughItsOwnCalls)
{
    int probe = 0;
    // Only index 1 of Ints is written, so index 0 must keep its declared 1.
    ASSERT_EQ(suite.propSetInt(h, "Ints", 1, 7), kOfxStatOK);
    ASSERT_EQ(suite.propSetDouble(h, "Double", 0, 2.25), kOfxStatOK);
    ASSERT_EQ(suite.propSetString(h, "String", 0, "text"), kOfxStatOK);
    ASSERT_EQ(suite.propSetPointer(h, "Pointer", 0, &probe), kOfxStatOK);
    int ints[2] = {};
    double d = 0;
    char* s = nullptr;
    void* p = nullptr;
    EXPECT_EQ(suite.propGetIntN(h, "Ints", 2, ints), kOfxStatOK);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], 7);
    EXPECT_EQ(suite.propGetDouble(h, "Double", 0, &d), kOfxStatOK);
    EXPECT_EQ(d, 2.25);
    EXPECT_EQ(suite.propGetString(h, "String", 0, &s), kOfxStatOK);
    EXPECT_STREQ(s, "text");
    EXPECT_EQ(suite.propGetPointer(h, "Pointer", 0, &p), kOfxStatOK);
    EXPECT_EQ(p, &probe);
    // The host-side view must show the same values the suite returned.
    EXPECT_EQ(set.ints("Ints"), (std::vector<int>{1, 7}));
}

TEST_F(PropertySuite, MisuseGetsTheStandardErrors)
{
    int i = 0;
    double d = 0;
    param_set not_a_property_set(true);
    // A param set's handle, cast to a property set handle, must be told apart from a real property
    // set.
    auto wrong_kind = reinterpret_cast<OfxPropertySetHandle>(not_a_property_set.handle());
    struct {
        const char* what;
        OfxStatus status;
        OfxStatus expected;
    } cases[] = {
        {"unknown name", suite.propGetInt(h, "Missing", 0, &i), kOfxStatErrUnknown},
        {"unknown name set", suite.propSetInt(h, "Missing", 0, 1), kOfxStatErrUnknown},
        {"int into a double", suite.propSetInt(h, "Double", 0, 1), kOfxStatErrValue},
        {"double from an int", suite.propGetDouble(h, "Ints", 0, &d), kOfxStatErrValue},
        {"index past a fixed dimension", suite.propSetInt(h, "Ints", 2, 1), kOfxStatErrBadIndex},
        {"read past the dimension", suite.propGetInt(h, "Ints", 2, &i), kOfxStatErrBadIndex},
        {"negative index", suite.propGetInt(h, "Ints", -1, &i), kOfxStatErrBadIndex},
        {"too many values", suite.propGetIntN(h, "Ints", 3, &i), kOfxStatErrBadIndex},
        {"null handle", suite.propGetInt(nullptr, "Ints", 0, &i), kOfxStatErrBadHandle},
        {"handle of another kind", suite.propGetInt(wrong_kind, "Ints", 0, &i), kOfxStatErrBadHandle},
        {"null target", suite.propGetInt(h, "Ints", 0, nullptr), kOfxStatErrValue},
    };
    // Every call ran while the table was being built. The check after the loop shows that no
    // refused write changed Ints, including the write at the fixed index 2.
    for (const auto& c : cases) EXPECT_EQ(c.status, c.expected) << c.what;
    EXPECT_EQ(set.ints("Ints"), (std::vector<int>{1, 2}));
}

TEST_F(PropertySuite, VariableDimensionsFollowWritesAndResetRestoresTheDefault)
{
    const char* three[] = {"x", "y", "z"};
    int dimension = -1;
    // Writing three strings sets the dimension to 3.
    ASSERT_EQ(suite.propSetStringN(h, "Variable", 3, three), kOfxStatOK);
    EXPECT_EQ(suite.propGetDimension(h, "Variable", &dimension), kOfxStatOK);
    EXPECT_EQ(dimension, 3);
    // Index 3 equals the current dimension, so this write appends a fourth value, unlike the same
    // write on the fixed Ints.
    ASSERT_EQ(suite.propSetString(h, "Variable", 3, "w"), kOfxStatOK);
    EXPECT_EQ(set.strings("Variable"), (std::vector<std::string>{"x", "y", "z", "w"}));
    ASSERT_EQ(suite.propSetStringN(h, "Variable", 1, three), kOfxStatOK);
    EXPECT_EQ(set.dimension("Variable"), 1);
    // Reset goes back to the declared default, which here is empty.
    ASSERT_EQ(suite.propReset(h, "Variable"), kOfxStatOK);
    EXPECT_EQ(set.dimension("Variable"), 0);
    EXPECT_EQ(suite.propGetDimension(h, "Ints", &dimension), kOfxStatOK);
    EXPECT_EQ(dimension, 2);
}

TEST_F(PropertySuite, RemembersWhatThePluginWroteInOrder)
{
    int i = 0;
    // A read is not a write. String is written twice but listed once, in the place of its first
    // write, and the refused int into Double is left out.
    suite.propGetInt(h, "Ints", 0, &i);
    suite.propSetString(h, "String", 0, "b");
    suite.propSetInt(h, "Ints", 0, 3);
    suite.propSetString(h, "String", 0, "c");
    suite.propSetInt(h, "Double", 0, 3);  // refused: not a write
    EXPECT_EQ(set.written(), (std::vector<std::string>{"String", "Ints"}));
    // A copy keeps the values but starts with an empty written list.
    property_set copy(set);
    EXPECT_TRUE(copy.written().empty());
    EXPECT_EQ(copy.string("String"), "c");
}

TEST_F(PropertySuite, AnOpenSetTakesNewPropertiesOfAnyType)
{
    set.set_open(true);
    // In an open set, writing index 1 of an unknown name creates it as doubles, and the skipped
    // index 0 is filled with 0.
    EXPECT_EQ(suite.propSetDouble(h, "New", 1, 4.0), kOfxStatOK);
    EXPECT_EQ(set.doubles("New"), (std::vector<double>{0.0, 4.0}));
}

}  // namespace
}  // namespace zt1::ofxhost
