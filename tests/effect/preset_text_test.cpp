/*
 * Pins the exact text build_preset_text writes. golden_head holds everything up to the state
 * bytes, state_line fills them in from the component's own get_state, and golden_lut holds the
 * members that follow when the exporter gives a table. Further tests cover the layout for an empty
 * state, six-decimal numbers that must equal printf in the C locale even while a comma locale is
 * active, and the JSON escaping of texts.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include <rapidjson/document.h>

#include "effect/preset_text.h"
#include "tests/effect/preset_fixture.h"
#include "tests/support/comma_locale.h"

using namespace zt1;
using namespace zt1::test;

namespace {

// The same values four_entries writes in the load tests.
void set_values(test::test_component& c)
{
    c.strength->set_value(12.5f, false);
    c.steps->set_value(7, false);
    c.bypass->set_value(true, false);
    c.tint->set_value({1.0f, 0.25f, 0.75f, 0.125f}, false);
}

std::string state_line(icomponent_v1& c)
{
    std::string line;
    // Bytes joined by commas with no spaces, the layout of the writer's plugin_state.
    for (const std::uint8_t b : c.get_state()) line += (line.empty() ? "" : ",") + std::to_string(b);
    return line;
}

// Tab indentation; continuous and colour values take six decimals, integral and boolean values are
// plain JSON.
const char* const golden_head =
    "{\n"
    "\t\"plugin_name\":\"Lumivex\",\n"
    "\t\"plugin_version\":\"1.1.0\",\n"
    "\t\"parameter_count\":4,\n"
    "\t\"parameters\":[\n"
    "\t{\n"
    "\t\t\"param_name\":\"Strength\",\n"
    "\t\t\"param_id\":3662480336,\n"
    "\t\t\"param_type\":\"continuous\",\n"
    "\t\t\"param_value\":12.500000\n"
    "\t},\n"
    "\t{\n"
    "\t\t\"param_name\":\"Steps\",\n"
    "\t\t\"param_id\":3563817940,\n"
    "\t\t\"param_type\":\"integral\",\n"
    "\t\t\"param_value\":7\n"
    "\t},\n"
    "\t{\n"
    "\t\t\"param_name\":\"Bypass\",\n"
    "\t\t\"param_id\":877923789,\n"
    "\t\t\"param_type\":\"boolean\",\n"
    "\t\t\"param_value\":true\n"
    "\t},\n"
    "\t{\n"
    "\t\t\"param_name\":\"Tint\",\n"
    "\t\t\"param_id\":3738997676,\n"
    "\t\t\"param_type\":\"color\",\n"
    "\t\t\"param_value\":[1.000000, 0.250000, 0.750000, 0.125000]\n"
    "\t}\n"
    "\t],\n"
    "\t\"plugin_state_size\":200,\n"
    "\t\"plugin_state\":[";

// 2 × 2 × 2 points of red, green and blue give 24 numbers, with alpha left out; point 1 of get_lut
// is 0.125, 0.5 - 0.0625 = 0.4375 and 0.03125.
const char* const golden_lut =
    ",\n"
    "\t\"lut_edge_length\":2,\n"
    "\t\"lut_points\":[0.000000,0.500000,0.000000,0.125000,0.437500,0.031250,0.250000,0.375000,0.062500,"
    "0.375000,0.312500,0.093750,0.500000,0.250000,0.125000,0.625000,0.187500,0.156250,"
    "0.750000,0.125000,0.187500,0.875000,0.062500,0.218750]";

// A component whose one parameter has a name that needs escaping.
class awkward_name_component : public test::test_component {
public:
    // A quote, a backslash, a newline, a tab, a control byte and two high bytes, the last of which
    // the escaped text keeps as they are.
    static constexpr const char* awkward = "Say \"hi\" \\ a\nb\tc\x01 \xc3\xa9";
    void create_parameters() override
    {
        strength = std::make_shared<cparameter_continuous_v1>(weak_from_this(), awkward, 0.0f, 1.0f, 0.5f);
        parameters.push_back(strength);
    }
};

}  // namespace

TEST(PresetText, GoldenTextWithAndWithoutTheLut)
{
    auto rig = make_lut_component();
    set_values(*rig.component);
    const std::string without = std::string(golden_head) + state_line(*rig.component) + "]\n}";

    std::string text;
    rig.component->offers_lut = false;
    ASSERT_TRUE(build_preset_text(*rig.component, text));
    EXPECT_EQ(text, without);

    // An exporter whose get_lut fails leaves the LUT members out as well.
    rig.component->offers_lut = true;
    // The exporter is offered but get_lut returns false.
    rig.component->lut_works = false;
    ASSERT_TRUE(build_preset_text(*rig.component, text));
    EXPECT_EQ(text, without);

    rig.component->lut_works = true;
    ASSERT_TRUE(build_preset_text(*rig.component, text));
    // Only a working get_lut adds the table after the state.
    EXPECT_EQ(text, std::string(golden_head) + state_line(*rig.component) + "]" + golden_lut + "\n}");

    rapidjson::Document parsed;
    parsed.Parse(text.c_str());
    ASSERT_FALSE(parsed.HasParseError());
    EXPECT_EQ(parsed["plugin_state"].Size(), 200u);
    EXPECT_EQ(parsed["lut_points"].Size(), 24u);
}

TEST(PresetText, EmptyStateGivesSizeZeroAndEmptyBrackets)
{
    class no_parameters : public test::test_component {
        void create_parameters() override {}
    };
    auto c = std::make_shared<no_parameters>();
    std::string text;
    ASSERT_TRUE(build_preset_text(*c, text));
    EXPECT_EQ(text,
              "{\n\t\"plugin_name\":\"Lumivex\",\n\t\"plugin_version\":\"1.1.0\",\n\t\"parameter_count\":0,\n"
              "\t\"parameters\":[\n\t],\n\t\"plugin_state_size\":0,\n\t\"plugin_state\":[]\n}");
}

TEST(PresetText, FixedNumbersMatchPrintfInTheCLocale)
{
    // Signed zero, values near the sixth-decimal rounding edge, the smallest subnormal, the
    // largest float and 16777217, which a float cannot hold exactly.
    const float values[] = {0.0f,     -0.0f,         1.0f,       100.0f,      0.1f,        1e-7f,
                            5e-7f,    4.9999997e-7f, 0.0000015f, 123456.789f, -42.4242f,   3.4028235e38f,
                            1.0e-45f, 0.3333333f,    0.6666667f, 2.5e-6f,     16777217.0f, 0.0000005f};
    for (const float v : values) {
        char expected[128];
        std::snprintf(expected, sizeof expected, "%f", static_cast<double>(v));
        std::string out;
        append_fixed6(out, v);
        EXPECT_EQ(out, expected) << "value " << v;
    }
}

TEST(PresetText, NumbersIgnoreACommaDecimalLocale)
{
    auto rig = make_lut_component();
    set_values(*rig.component);
    std::string in_c;
    ASSERT_TRUE(build_preset_text(*rig.component, in_c));

    comma_locale german;
    if (!german.made()) GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 here";
    ASSERT_TRUE(german.active());
    char printed[32];
    // Proves the locale really changes printf in this process before the writer is judged under
    // it.
    std::snprintf(printed, sizeof printed, "%f", 12.5);
    std::string in_german;
    const bool built = build_preset_text(*rig.component, in_german);
    german.end();

    ASSERT_EQ(std::string(printed), "12,500000");  // the fault the writer must not have
    ASSERT_TRUE(built);
    EXPECT_EQ(in_german, in_c);
}

TEST(PresetText, TextsAreJsonEscaped)
{
    auto c = std::make_shared<awkward_name_component>();
    auto host = std::make_shared<test::recording_host>(c);
    c->attach_host(host);
    std::string text;
    ASSERT_TRUE(build_preset_text(*c, text));
    EXPECT_NE(text.find("\"param_name\":\"Say \\\"hi\\\" \\\\ a\\nb\\tc\\u0001 \xc3\xa9\",\n"), std::string::npos);

    rapidjson::Document parsed;
    parsed.Parse(text.c_str());
    ASSERT_FALSE(parsed.HasParseError());
    EXPECT_EQ(std::string(parsed["parameters"][0]["param_name"].GetString()), awkward_name_component::awkward);

    std::string plain;
    // A name with nothing to escape only gains its quotes.
    append_json_string(plain, "Lumivex 2 (blue)");
    EXPECT_EQ(plain, "\"Lumivex 2 (blue)\"");
}
