// Checking and loading preset files, including files that are not what the writer makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/effect/preset_fixture.h"

using namespace zt1;
using namespace zt1::test;

namespace {

// Parts of a preset file, each a JSON member text (empty leaves it out).
struct preset_parts {
    std::string name = "\"plugin_name\":\"Lumivex\"";
    std::string count = "\"parameter_count\":4";
    // Empty by default, so a bare preset_parts writes no parameters member; with_four_entries
    // fills it in.
    std::string parameters;
    std::string state_size = "\"plugin_state_size\":3";
    // A state the component's set_state refuses, so the list values stay visible.
    std::string state = "\"plugin_state\":[1,2,3]";
};

// The value goes in as raw JSON text, so callers pass "12.5", "true", "\"33\"" for a string or an
// array; the name is quoted without escaping, so it suits plain names only.
std::string entry(const std::string& name, std::uint32_t id, const std::string& type, const std::string& value)
{
    // The defaults agree with each other: a count of 4 fits the four entries of with_four_entries
    // and a state size of 3 fits the three state bytes, so a test that changes one member breaks
    // just that agreement.
    return "{\"param_name\":\"" + name + "\",\"param_id\":" + std::to_string(id) + ",\"param_type\":\"" + type +
           "\",\"param_value\":" + value + "}";
}

// The test component's four parameters set away from their defaults.
std::string four_entries()
{
    // Each id is object_id of its own name, because an entry whose name and id do not both fit a
    // parameter is skipped; the values are those of from_list.
    return entry("Strength", object_id("Strength"), "continuous", "12.5") + "," +
           entry("Steps", object_id("Steps"), "integral", "7") + "," +
           entry("Bypass", object_id("Bypass"), "boolean", "true") + "," +
           entry("Tint", object_id("Tint"), "color", "[1, 0.25, 0.75, 0.125]");
}

// Joins the non-empty parts in a fixed order with commas; text.size() > 1 means a part already
// follows the brace, so only later parts get a comma, e.g. name and count alone give
// {"plugin_name":"Lumivex","parameter_count":4}.
std::string preset_text(const preset_parts& p)
{
    std::string text = "{";
    for (const std::string* part : {&p.name, &p.count, &p.parameters, &p.state_size, &p.state}) {
        if (part->empty()) continue;
        if (text.size() > 1) text += ",";
        text += *part;
    }
    return text + "}";
}

preset_parts with_four_entries()
{
    preset_parts p;
    // Four entries against the default count of 4, so the parts now form a complete preset.
    p.parameters = "\"parameters\":[" + four_entries() + "]";
    return p;
}

struct values {
    float strength;
    std::int32_t steps;
    bool bypass;
    argb_color tint;
    // The defaulted comparison checks every field exactly, floats and colour channels included.
    friend bool operator==(const values&, const values&) = default;
};

values values_of(test::test_component& c)
{
    return {c.strength->get_value(), c.steps->get_value(), c.bypass->get_value(), c.tint->get_value()};
}

// A load that succeeds leaves parameters that no entry sets at these values rather than at
// `edited`, as the skipped-entry and single-entry cases check.
const values defaults{50.0f, 5, false, test::test_component::tint_default};
const values from_list{12.5f, 7, true, {1.0f, 0.25f, 0.75f, 0.125f}};
// Set before every load, so a refused load is told apart both from defaults and from the list
// values.
const values edited{90.0f, 2, false, {0.5f, 0.5f, 0.5f, 0.5f}};

void set_values(test::test_component& c, const values& v)
{
    c.strength->set_value(v.strength, false);
    c.steps->set_value(v.steps, false);
    c.bypass->set_value(v.bypass, false);
    c.tint->set_value(v.tint, false);
}

class preset_load : public preset_test {
protected:
    // Writes the text as a preset file and loads it into the component, set to `edited` first.
    bool load_text(const std::string& text)
    {
        // Written straight into the app-data folder rather than the presets folder; each call
        // overwrites the same file.
        const std::string path = appdata / "p.json";
        write_text(path, text);
        // The values are reset after writing and before loading, so any change the load makes
        // shows.
        set_values(*rig.component, edited);
        return presets.load_preset(path);
    }
    bool check_text(const std::string& text, std::string& message)
    {
        // A separate file from load_text's, and no reset: checking is not expected to touch the
        // values.
        const std::string path = appdata / "c.json";
        write_text(path, text);
        return presets.check_preset(path, message);
    }
};

}  // namespace

TEST_F(preset_load, SaveAndLoadRoundTrip)
{
    set_values(*rig.component, from_list);
    const std::vector<std::uint8_t> saved = rig.component->get_state();
    ASSERT_EQ(presets.save_preset("round", false), 0);
    set_values(*rig.component, edited);
    std::string message = "untouched";
    // check_preset returns true only when it has a problem to report, so false means the saved
    // state passes.
    EXPECT_FALSE(presets.check_preset(file_of("round"), message));
    ASSERT_TRUE(presets.load_preset(file_of("round")));
    EXPECT_EQ(values_of(*rig.component), from_list);
    // The whole state comes back, not just the four parameters.
    EXPECT_EQ(rig.component->get_state(), saved);
}

TEST_F(preset_load, ListValuesApplyWhenTheComponentRefusesTheState)
{
    // The default state bytes are refused by set_state, yet the load still succeeds and the list
    // values apply.
    EXPECT_TRUE(load_text(preset_text(with_four_entries())));
    EXPECT_EQ(values_of(*rig.component), from_list);
}

TEST_F(preset_load, ProductNameMustMatchWhenItIsAText)
{
    preset_parts p = with_four_entries();
    p.name = "\"plugin_name\":\"Other Product\"";
    EXPECT_FALSE(load_text(preset_text(p)));
    // A refused load leaves the values as they were.
    EXPECT_EQ(values_of(*rig.component), edited);

    p.name = "\"plugin_name\":\"lumivex\"";  // exact comparison
    EXPECT_FALSE(load_text(preset_text(p)));

    // The empty text leaves the member out; missing, numeric and null names are not compared at
    // all.
    for (const std::string name : {"", "\"plugin_name\":42", "\"plugin_name\":null"}) {
        p.name = name;
        EXPECT_TRUE(load_text(preset_text(p))) << name;
        EXPECT_EQ(values_of(*rig.component), from_list) << name;
    }
}

TEST_F(preset_load, RefusedBeforeAnyChange)
{
    struct refused {
        const char* what;
        preset_parts parts;
    };
    std::vector<refused> cases;
    // Each case starts from a good preset and changes one member; the zero cases change two so
    // that count and list, or size and bytes, still agree.
    auto add = [&](const char* what, auto change) {
        preset_parts p = with_four_entries();
        change(p);
        cases.push_back({what, p});
    };
    add("count above the entries", [](preset_parts& p) { p.count = "\"parameter_count\":5"; });
    add("count below the entries", [](preset_parts& p) { p.count = "\"parameter_count\":3"; });
    // Count and list agree here, so the refusal is of an empty list itself.
    add("count zero", [](preset_parts& p) {
        p.count = "\"parameter_count\":0";
        p.parameters = "\"parameters\":[]";
    });
    add("count missing", [](preset_parts& p) { p.count.clear(); });
    add("count a text", [](preset_parts& p) { p.count = "\"parameter_count\":\"4\""; });
    add("count a fraction", [](preset_parts& p) { p.count = "\"parameter_count\":4.0"; });
    add("parameters an object", [](preset_parts& p) { p.parameters = "\"parameters\":{\"a\":1}"; });
    add("parameters missing", [](preset_parts& p) { p.parameters.clear(); });
    add("state byte above 255", [](preset_parts& p) { p.state = "\"plugin_state\":[1,256,3]"; });
    add("state byte below 0", [](preset_parts& p) { p.state = "\"plugin_state\":[1,-1,3]"; });
    add("state fewer bytes", [](preset_parts& p) { p.state = "\"plugin_state\":[1,2]"; });
    add("state more bytes", [](preset_parts& p) { p.state = "\"plugin_state\":[1,2,3,4]"; });
    add("state byte a text", [](preset_parts& p) { p.state = "\"plugin_state\":[1,\"2\",3]"; });
    add("state byte a fraction", [](preset_parts& p) { p.state = "\"plugin_state\":[1,2.5,3]"; });
    // Twenty digits, beyond any 64-bit integer.
    add("state byte huge", [](preset_parts& p) { p.state = "\"plugin_state\":[1,99999999999999999999,3]"; });
    add("state not an array", [](preset_parts& p) { p.state = "\"plugin_state\":\"1,2,3\""; });
    add("state size zero", [](preset_parts& p) {
        p.state_size = "\"plugin_state_size\":0";
        p.state = "\"plugin_state\":[]";
    });
    add("state size missing", [](preset_parts& p) { p.state_size.clear(); });
    add("state size a text", [](preset_parts& p) { p.state_size = "\"plugin_state_size\":\"3\""; });
    add("state size negative", [](preset_parts& p) { p.state_size = "\"plugin_state_size\":-3"; });
    // load_text resets to `edited` for each case, so the check after it shows that this case
    // changed nothing.
    for (const refused& c : cases) {
        EXPECT_FALSE(load_text(preset_text(c.parts))) << c.what;
        EXPECT_EQ(values_of(*rig.component), edited) << c.what;
    }
}

TEST_F(preset_load, AStateTheComponentFindsBrokenChangesNothing)
{
    rig.component->state_problem = "An error occured when loading a saved theme.";
    EXPECT_FALSE(load_text(preset_text(with_four_entries())));
    EXPECT_EQ(values_of(*rig.component), edited);
    // One call per load, with the file's bytes, made before anything is applied.
    ASSERT_EQ(rig.component->checked.size(), 1u);
    EXPECT_EQ(rig.component->checked[0].state, (std::vector<std::uint8_t>{1, 2, 3}));
    // The toolbar asked the user through check_preset already: load checks quietly.
    EXPECT_TRUE(rig.component->checked[0].quiet);
}

TEST_F(preset_load, UnreadableFilesFailCleanly)
{
    // Only opening brackets, so reading must stop at a nesting limit or fail at the end.
    const std::string deep(200000, '[');
    const std::string texts[] = {"",
                                 "not json",
                                 "{\"parameter_count\":4,",
                                 "[1,2,3]",
                                 "null",
                                 "42",
                                 "{\"parameters\":[" + four_entries() + "]",
                                 deep,
                                 std::string("{\0}", 3)};
    for (const std::string& text : texts) {
        EXPECT_FALSE(load_text(text)) << text.substr(0, 40);
        EXPECT_EQ(values_of(*rig.component), edited);
        std::string message = "untouched";
        EXPECT_FALSE(check_text(text, message)) << text.substr(0, 40);
    }
    // A file that does not exist gives false for load and check alike.
    EXPECT_FALSE(presets.load_preset(appdata / "missing.json"));
    std::string message;
    EXPECT_FALSE(presets.check_preset(appdata / "missing.json", message));
    // None of these texts got far enough to ask the component.
    EXPECT_TRUE(rig.component->checked.empty());
}

TEST_F(preset_load, EntriesThatDoNotNameAParameterAreSkipped)
{
    preset_parts p;
    p.parameters = "\"parameters\":[" + entry("Strength", 12345u, "continuous", "12.5") + "," +  // unknown id
                   entry("Stride", object_id("Steps"), "integral", "7") + "," +                  // known id, other name
                   "{\"param_name\":\"Bypass\",\"param_id\":\"877923789\",\"param_type\":\"boolean\","
                   "\"param_value\":true}," +  // id a text
                   "[\"Tint\"]]";              // not an object
    // Four malformed entries still count toward parameter_count 4, and each is skipped without
    // refusing the file.
    EXPECT_TRUE(load_text(preset_text(p)));
    EXPECT_EQ(values_of(*rig.component), defaults);
}

TEST_F(preset_load, ValuesAreTakenOnlyInTheirOwnForm)
{
    struct value_case {
        const char* what;
        std::string entries;
        values expected;
    };
    const std::uint32_t strength = object_id("Strength"), steps = object_id("Steps");
    const std::uint32_t bypass = object_id("Bypass"), tint = object_id("Tint");
    // An entry applies only when its type word fits the parameter and its value has that type's
    // JSON form: an integer serves a continuous value, 1e300 and -1e300 end at 100 and 0, and a
    // colour needs four numbers that fit a float.
    const value_case cases[] = {
        {"continuous from the list", entry("Strength", strength, "continuous", "33"), {33.0f, 5, false, defaults.tint}},
        {"continuous as a text", entry("Strength", strength, "continuous", "\"33\""), defaults},
        {"continuous beyond float",
         entry("Strength", strength, "continuous", "1e300"),
         {100.0f, 5, false, defaults.tint}},
        {"continuous below float",
         entry("Strength", strength, "continuous", "-1e300"),
         {0.0f, 5, false, defaults.tint}},
        {"colour beyond float", entry("Tint", tint, "color", "[1e300, 0.5, 0.5, 0]"), defaults},
        {"continuous with another type word", entry("Strength", strength, "integral", "33"), defaults},
        {"integral fraction", entry("Steps", steps, "integral", "7.5"), defaults},
        {"integral a text", entry("Steps", steps, "integral", "\"7\""), defaults},
        {"boolean number 1 is false", entry("Bypass", bypass, "boolean", "1"), defaults},
        {"boolean true", entry("Bypass", bypass, "boolean", "true"), {50.0f, 5, true, defaults.tint}},
        {"colour of three", entry("Tint", tint, "color", "[1, 0.5, 0.5]"), defaults},
        {"colour with a text", entry("Tint", tint, "color", "[1, 0.5, \"0.5\", 0]"), defaults},
        {"colour not an array", entry("Tint", tint, "color", "0.5"), defaults},
        {"colour of four",
         entry("Tint", tint, "color", "[0, 0.5, 1, 0.25]"),
         {50.0f, 5, false, {0.0f, 0.5f, 1.0f, 0.25f}}},
        {"no value",
         "{\"param_name\":\"Steps\",\"param_id\":" + std::to_string(steps) + ",\"param_type\":\"integral\"}", defaults},
        {"no type", "{\"param_name\":\"Steps\",\"param_id\":" + std::to_string(steps) + ",\"param_value\":7}",
         defaults},
    };
    for (const value_case& c : cases) {
        preset_parts p;
        // A count of 1 for the one entry each case writes; the default state is refused, so only
        // the entry decides.
        p.count = "\"parameter_count\":1";
        p.parameters = "\"parameters\":[" + c.entries + "]";
        EXPECT_TRUE(load_text(preset_text(p))) << c.what;
        EXPECT_EQ(values_of(*rig.component), c.expected) << c.what;
    }
}

TEST_F(preset_load, CheckPassesTheComponentsVerdictOnWholeStates)
{
    std::string message;
    // Not quiet this time: check_preset is the call that asks the user.
    EXPECT_FALSE(check_text(preset_text(with_four_entries()), message));
    ASSERT_EQ(rig.component->checked.size(), 1u);
    EXPECT_FALSE(rig.component->checked[0].quiet);
    EXPECT_EQ(rig.component->checked[0].state, (std::vector<std::uint8_t>{1, 2, 3}));

    rig.component->state_problem = "Saved data contains theme \"Warm\", which is not available.";
    // A reported problem returns true and hands the component's message through unchanged.
    EXPECT_TRUE(check_text(preset_text(with_four_entries()), message));
    EXPECT_EQ(message, rig.component->state_problem);

    // The parameter part and the product name play no part in the check.
    preset_parts other = with_four_entries();
    other.name = "\"plugin_name\":\"Other\"";
    other.count = "\"parameter_count\":9";
    EXPECT_TRUE(check_text(preset_text(other), message));

    // A state part that does not read is no problem to report.
    const char* broken[] = {"\"plugin_state\":[1,2]", "\"plugin_state\":[1,256,3]", "\"plugin_state\":[1,-1,3]",
                            "\"plugin_state\":[1,true,3]", "\"plugin_state\":{}"};
    for (const char* state : broken) {
        preset_parts p = with_four_entries();
        p.state = state;
        EXPECT_FALSE(check_text(preset_text(p), message)) << state;
    }
    // Three calls came from the three readable states above; the five broken ones never reached
    // check_state.
    EXPECT_EQ(rig.component->checked.size(), 3u);

    // An empty weak pointer: with no component, both calls give false.
    preset_manager orphan{std::weak_ptr<icomponent_v1>()};
    write_text(appdata / "c.json", preset_text(with_four_entries()));
    EXPECT_FALSE(orphan.check_preset(appdata / "c.json", message));
    EXPECT_FALSE(orphan.load_preset(appdata / "c.json"));
}

TEST_F(preset_load, AnEmptyStatePresetDoesNotLoad)
{
    class no_parameters : public test::test_component {
        void create_parameters() override {}
    };
    auto empty = std::make_shared<no_parameters>();
    ASSERT_EQ(preset_manager(empty).save_preset("empty", false), 0);
    const std::string text = read_text(file_of("empty"));
    // The exact layout, tab and newline included, that the writer gives an empty state.
    EXPECT_NE(text.find("\"plugin_state_size\":0,\n\t\"plugin_state\":[]"), std::string::npos);
    set_values(*rig.component, edited);
    // The same file the writer made is refused on load, and the values stay put.
    EXPECT_FALSE(presets.load_preset(file_of("empty")));
    EXPECT_EQ(values_of(*rig.component), edited);
}

TEST_F(preset_load, EscapedNamesReadBack)
{
    preset_parts p;
    p.count = "\"parameter_count\":1";
    p.parameters = "\"parameters\":[{\"param_name\":\"St\\u0072ength\",\"param_id\":" +
                   std::to_string(object_id("Strength").value()) +
                   ",\"param_type\":\"continuous\",\"param_value\":33}]";
    p.name = "\"plugin_name\":\"Lumi\\u0076ex\"";
    EXPECT_TRUE(load_text(preset_text(p)));
    EXPECT_EQ(rig.component->strength->get_value(), 33.0f);
}
