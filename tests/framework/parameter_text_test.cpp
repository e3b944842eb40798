/*
 * Tests converting a parameter value to text and back for every kind of parameter. value_to_text
 * and value_from_text both work on a descriptor passed in, not on the parameter's stored value.
 * text_rig adds an integral parameter ranging from -10 to 10 beside the test component's own
 * parameters, and get looks names up in both. The tests cover formatting at a given precision,
 * parsing with clamping and rejection, and refusal of descriptors the parameter would not accept.
 * A last test runs a round trip through every parameter the component lists.
 */
#include <gtest/gtest.h>

#include "framework/cparameter_integral_v1.h"
#include "tests/support/test_component.h"

using namespace zt1;
using namespace zt1::test;

namespace {

struct text_rig {
    attached_component rig = make_attached_component();
    // A range with negative values, which the test component's own lacks.
    std::shared_ptr<cparameter_integral_v1> offset =
        std::make_shared<cparameter_integral_v1>(rig.component, "Offset", -10, 10, 0);

    // Offset is answered here first; any other name goes to the component's lookup.
    std::shared_ptr<iparameter_v1> get(const std::string& name)
    {
        if (name == "Offset") return offset;
        return rig.component->get_parameter_by_name(name);
    }
};

}  // namespace

TEST(ParameterText, ValueToText)
{
    struct Case {
        const char* parameter;
        void (*set)(parameter_descriptor&);
        int precision;
        const char* text;
    };
    // Floats are expected in %g style, with the precision counting significant digits: 100 prints
    // as 1e+02 at two digits and as 100 at three. Colours print as # and eight hex digits in a, r,
    // g, b order, each channel times 255 and truncated. For example, 0.5 gives 127.5 and so 7f,
    // 0.04 gives 10.2 and so 0a, and 0.75 gives 191.25 and so bf.
    const Case cases[] = {
        {"Strength", [](parameter_descriptor& d) { d.value.f = 0.5f; }, 2, "0.5"},
        {"Strength", [](parameter_descriptor& d) { d.value.f = 100.0f; }, 2, "1e+02"},
        {"Strength", [](parameter_descriptor& d) { d.value.f = 100.0f; }, 3, "100"},
        {"Strength", [](parameter_descriptor& d) { d.value.f = 33.333f; }, 4, "33.33"},
        {"Strength", [](parameter_descriptor& d) { d.value.f = 0.0f; }, 6, "0"},
        {"Offset", [](parameter_descriptor& d) { d.value.i = -5; }, 2, "-5"},
        {"Offset", [](parameter_descriptor& d) { d.value.i = 10; }, 0, "10"},
        {"Bypass", [](parameter_descriptor& d) { d.value.b = 1; }, 2, "true"},
        {"Bypass", [](parameter_descriptor& d) { d.value.b = 0; }, 2, "false"},
        {"Tint",
         [](parameter_descriptor& d) {
             d.value.c = {1.0f, 0.0f, 0.5f, 0.04f};
         },
         2, "#ff007f0a"},
        {"Tint",
         [](parameter_descriptor& d) {
             d.value.c = {0.0f, 1.0f, 0.75f, 0.0f};
         },
         2, "#00ffbf00"},
    };
    text_rig r;
    for (const auto& k : cases) {
        auto p = r.get(k.parameter);
        auto d = p->get_descriptor();
        k.set(d);
        // The text starts non-empty, so the check shows it is replaced rather than appended to.
        std::string text = "before";
        EXPECT_TRUE(p->value_to_text(d, text, k.precision)) << k.text;
        EXPECT_EQ(text, k.text);
    }
}

TEST(ParameterText, ValueToTextRefusesDescriptorsThisParameterWouldNotAccept)
{
    struct Case {
        const char* what;
        const char* parameter;
        void (*set)(parameter_descriptor&);
    };
    // A wrong kind or a value outside the range or the colour bounds must make value_to_text
    // return false and leave the text untouched.
    const Case cases[] = {
        {"another kind", "Strength", [](parameter_descriptor& d) { d.kind = parameter_kind_integral; }},
        {"colour as boolean", "Tint", [](parameter_descriptor& d) { d.kind = parameter_kind_boolean; }},
        {"above max", "Strength", [](parameter_descriptor& d) { d.value.f = 500.0f; }},
        {"below min", "Offset", [](parameter_descriptor& d) { d.value.i = -11; }},
        {"colour 1.5", "Tint", [](parameter_descriptor& d) { d.value.c.g = 1.5f; }},
    };
    text_rig r;
    for (const auto& k : cases) {
        auto p = r.get(k.parameter);
        auto d = p->get_descriptor();
        k.set(d);
        std::string text = "untouched";
        EXPECT_FALSE(p->value_to_text(d, text, 2)) << k.what;
        EXPECT_EQ(text, "untouched") << k.what;
    }
}

TEST(ParameterText, ValueFromText)
{
    struct Case {
        const char* parameter;
        const char* text;
        bool ok;
        void (*check)(const parameter_descriptor&);
    };
    const auto none = [](const parameter_descriptor&) {};
    // Parsing skips leading spaces and ignores trailing text. It clamps numbers into the range
    // (500 to 100, -99 to -10) and truncates integral input (7.9 to 7). It fails on text with no
    // number or on a value too large for the type, such as 1e50 for a float or 99999999999 for an
    // int32. Booleans accept only lowercase true and false. Colour text may have a #, spaces
    // between bytes and leading zeros. Short text fills from the right, so #7f sets only b, and
    // more than eight significant digits fail.
    const Case cases[] = {
        {"Strength", "12.5", true, [](const parameter_descriptor& d) { EXPECT_EQ(d.value.f, 12.5f); }},
        {"Strength", "  7.25 percent", true, [](const parameter_descriptor& d) { EXPECT_EQ(d.value.f, 7.25f); }},
        {"Strength", "1e+02", true, [](const parameter_descriptor& d) { EXPECT_EQ(d.value.f, 100.0f); }},
        {"Strength", "500", true, [](const parameter_descriptor& d) { EXPECT_EQ(d.value.f, 100.0f); }},
        {"Strength", "-3", true, [](const parameter_descriptor& d) { EXPECT_EQ(d.value.f, 0.0f); }},
        {"Strength", "abc", false, none},
        {"Strength", "", false, none},
        {"Strength", "1e50", false, none},
        {"Offset", "-5", true, [](const parameter_descriptor& d) { EXPECT_EQ(d.value.i, -5); }},
        {"Offset", "7.9", true, [](const parameter_descriptor& d) { EXPECT_EQ(d.value.i, 7); }},
        {"Offset", "-99", true, [](const parameter_descriptor& d) { EXPECT_EQ(d.value.i, -10); }},
        {"Offset", "99999999999", false, none},
        {"Offset", "x1", false, none},
        {"Bypass", "true", true, [](const parameter_descriptor& d) { EXPECT_EQ(d.value.b, 1); }},
        {"Bypass", " false", true, [](const parameter_descriptor& d) { EXPECT_EQ(d.value.b, 0); }},
        {"Bypass", "1", false, none},
        {"Bypass", "True", false, none},
        {"Bypass", "yes", false, none},
        {"Tint", "#ff007f0a", true,
         [](const parameter_descriptor& d) {
             EXPECT_EQ(d.value.c.a, 1.0f);
             EXPECT_EQ(d.value.c.r, 0.0f);
             EXPECT_EQ(d.value.c.g, 127.0f / 255.0f);
             EXPECT_EQ(d.value.c.b, 10.0f / 255.0f);
         }},
        {"Tint", "ff 00 7f 0a", true,
         [](const parameter_descriptor& d) {
             EXPECT_EQ(d.value.c.a, 1.0f);
             EXPECT_EQ(d.value.c.g, 127.0f / 255.0f);
             EXPECT_EQ(d.value.c.b, 10.0f / 255.0f);
         }},
        {"Tint", "0000ff007f0a", true, [](const parameter_descriptor& d) { EXPECT_EQ(d.value.c.a, 1.0f); }},
        {"Tint", "#7f", true,
         [](const parameter_descriptor& d) {
             EXPECT_EQ(d.value.c.a, 0.0f);
             EXPECT_EQ(d.value.c.b, 127.0f / 255.0f);
         }},
        {"Tint", "#1ff007f0a", false, none},
        {"Tint", "#zz", false, none},
    };
    text_rig r;
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.parameter) + " '" + k.text + "'");
        auto p = r.get(k.parameter);
        auto d = p->get_descriptor();
        EXPECT_EQ(p->value_from_text(k.text, d), k.ok);
        // A failed parse is not checked further, since the cases set no expectation for what the
        // descriptor then holds.
        if (k.ok) k.check(d);
    }
}

TEST(ParameterText, ValueFromTextRefusesAnotherKindWithoutParsing)
{
    text_rig r;
    auto p = r.rig.component->strength;
    auto d = r.rig.component->steps->get_descriptor();
    const auto before = d;
    // d is the integral parameter's descriptor. The continuous parameter must refuse it by kind
    // alone and leave every byte as it was, even though 12 would parse as a float.
    EXPECT_FALSE(p->value_from_text("12", d));
    EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0);
}

TEST(ParameterText, TextRoundTripsThroughEveryKind)
{
    text_rig r;
    auto& c = *r.rig.component;
    c.strength->set_value(42.5f, false);
    c.steps->set_value(7, false);
    c.bypass->set_value(true, false);
    c.tint->set_value({1.0f, 0.0f, 127.0f / 255.0f, 10.0f / 255.0f}, false);
    for (int i = 0; i < c.get_parameter_count(); ++i) {
        auto p = c.get_parameter_by_index(i);
        SCOPED_TRACE(p->get_name());
        std::string text;
        // Six digits print 42.5 exactly, and the colour channels are multiples of 1/255, so each
        // text should parse back to the same bits.
        ASSERT_TRUE(p->value_to_text(p->get_descriptor(), text, 6));
        auto d = p->get_descriptor();
        // Zeroing the value first means a parse that wrote nothing would show up as a mismatch.
        std::memset(d.value.bytes, 0, sizeof d.value.bytes);
        ASSERT_TRUE(p->value_from_text(text, d));
        const auto now = p->get_descriptor();
        EXPECT_EQ(std::memcmp(d.value.bytes, now.value.bytes, sizeof d.value.bytes), 0) << text;
    }
}
