// Presets of the product component itself: its 4.3 MB state and 32-edge table.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "effect/preset_manager.h"
#include "effect/preset_text.h"
#include "theme/lumivex_theme_state_serializer_v1.h"
#include "tests/effect/effect_fixture.h"
#include "tests/effect/preset_fixture.h"
#include "tests/theme/theme_test_tables.h"

using namespace zt1;

namespace {

class ProductPreset : public zt1::test::effect_fixture {
protected:
    std::string file_of(const std::string& name) const
    {
        // The presets folder under the test's app-data folder, where save_preset writes.
        return appdata / ("Zentaro/Plugin Presets/Lumivex/" + name + ".json");
    }
    // Reads the descriptor's float field, the form Angle, Strength and Hue are compared in.
    float value_of(const char* name) { return component->get_parameter_by_name(name)->get_descriptor().value.f; }
};

}  // namespace

TEST_F(ProductPreset, SaveAndLoadRoundTrip)
{
    preset_manager presets(component);
    set("Angle", 123.0f);
    set("Strength", 80.0f);
    set("Hue", 40.0f);
    render_setup();
    const std::vector<std::uint8_t> saved = component->get_state();
    ASSERT_EQ(presets.save_preset("warm", false), preset_manager::save_written);

    const std::string text = zt1::test::read_text(file_of("warm"));
    rapidjson::Document parsed;
    parsed.Parse(text.c_str());
    ASSERT_FALSE(parsed.HasParseError());
    EXPECT_EQ(std::string(parsed["plugin_name"].GetString()), "Lumivex");
    EXPECT_EQ(parsed["parameter_count"].GetInt(), 6);
    // The state runs to 4325877 bytes, each written as its own array element.
    EXPECT_EQ(parsed["plugin_state_size"].GetInt(), 4325877);
    EXPECT_EQ(parsed["plugin_state"].Size(), 4325877u);
    EXPECT_EQ(parsed["lut_edge_length"].GetInt(), 32);
    // A 32-edge table has 32 × 32 × 32 = 32768 points, three numbers each, giving 98304.
    ASSERT_EQ(parsed["lut_points"].Size(), 98304u);
    // The points are the current table in table order, red, green and blue of each.
    const lut_argb<32>& table = component->get_table();
    // The first, second, a middle and the last point; both sides go through append_fixed6 so they
    // carry the same six-decimal rounding, and red sits at 3 * i.
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{1057}, std::size_t{32767}}) {
        std::string expected;
        append_fixed6(expected, table[i].r);
        std::string written;
        append_fixed6(written, parsed["lut_points"][static_cast<rapidjson::SizeType>(3 * i)].GetFloat());
        EXPECT_EQ(written, expected) << i;
    }

    set("Angle", 10.0f);
    set("Strength", 5.0f);
    set("Hue", 190.0f);
    std::string message;
    // False means the saved state passes the component's check.
    EXPECT_FALSE(presets.check_preset(file_of("warm"), message)) << message;
    ASSERT_TRUE(presets.load_preset(file_of("warm")));
    EXPECT_EQ(value_of("Angle"), 123.0f);
    EXPECT_EQ(value_of("Strength"), 80.0f);
    EXPECT_EQ(value_of("Hue"), 40.0f);
    EXPECT_EQ(component->get_state(), saved);
}

TEST_F(ProductPreset, AStateWhoseThemeHoldsNumbersThatAreNotFiniteIsRefused)
{
    preset_manager presets(component);
    const auto before = component->get_current_theme();
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(presets.save_preset("broken", false), preset_manager::save_written);

    // The saved state with a theme record that blends into NaN in its place.
    std::vector<std::uint8_t> state = component->get_state();
    // The theme record fills the last get_state_size bytes and the byte just before it is set to
    // 1; with N bytes and a record of R, the byte sits at N - 1 - R and the record at N - R
    // onward.
    const std::size_t flag_at = state.size() - 1 - lumivex_theme_state_serializer_v1::get_state_size();
    const auto bad = zt1::test::unusable_themes(0x0bad0002u).front();
    ASSERT_TRUE(lumivex_theme_state_serializer_v1::write_theme_to_vector(*bad.theme, state, flag_at + 1));
    state[flag_at] = 1;
    // Only the plugin_state array in the saved file changes, and its length stays the same.
    ASSERT_TRUE(zt1::test::replace_preset_state(file_of("broken"), state));

    set("Strength", 30.0f);
    std::string message;
    EXPECT_TRUE(presets.check_preset(file_of("broken"), message));
    EXPECT_EQ(message, "An error occured when loading a saved theme.");
    // The load is refused, and both the current theme and Strength stay as they were.
    EXPECT_FALSE(presets.load_preset(file_of("broken")));
    EXPECT_EQ(component->get_current_theme(), before);
    EXPECT_EQ(value_of("Strength"), 30.0f) << "nothing of the preset was taken";
}
