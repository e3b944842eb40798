/*
 * Tests the effect component through the fixture. The checks cover its six declared parameters,
 * the interfaces each base answers, exporting its table, bypass pass-through, and how render
 * set-up builds the table from the current theme. Each test sets parameters by name with set(),
 * then calls render_setup() before reading the table or processing pixels. Expected tables are
 * made by applying the same theme to an identity table by hand, so both sides must convert the
 * parameters in the same way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "effect/lumivex_bypass_parameter.h"
#include "effect/editor/lumivex_ui.h"
#include "tests/effect/effect_fixture.h"
#include "tests/theme/theme_test_tables.h"
#include "theme/lut_argb_dynamic.h"

using namespace zt1;
using zt1::test::effect_fixture;

namespace {

using Effect = effect_fixture;

// One expected parameter. Range and default are checked only for continuous kinds, because a
// boolean descriptor carries its value in .b and has no float range.
struct parameter_row {
    const char* name;
    parameter_kind kind;
    float min, max, def;
    std::uint32_t flags;
};

TEST_F(Effect, DeclaresSixParametersInOrderWithRangesDefaultsAndFlags)
{
    // The order matters: rows[i] is compared with the parameter at index i. Hue, Chroma and
    // Luminance default to 100, the middle of their 0..200 range.
    const parameter_row rows[] = {
        {"Global Bypass", parameter_kind_boolean, 0, 0, 0, 3}, {"Angle", parameter_kind_continuous, 0, 360, 0, 0},
        {"Strength", parameter_kind_continuous, 0, 100, 0, 0}, {"Hue", parameter_kind_continuous, 0, 200, 100, 0},
        {"Chroma", parameter_kind_continuous, 0, 200, 100, 0}, {"Luminance", parameter_kind_continuous, 0, 200, 100, 0},
    };
    ASSERT_EQ(component->get_parameter_count(), 6);
    for (int i = 0; i < 6; ++i) {
        const auto& row = rows[i];
        auto p = component->get_parameter_by_index(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->get_name(), row.name);
        // The id is derived from the name by object_id, so renaming a parameter also changes its
        // id.
        EXPECT_EQ(p->get_id(), object_id(row.name));
        EXPECT_EQ(p->get_kind(), row.kind) << row.name;
        EXPECT_EQ(p->get_flags(), row.flags) << row.name;
        const parameter_descriptor d = p->get_descriptor();
        if (row.kind == parameter_kind_boolean) {
            EXPECT_EQ(d.value.b, 0);
            EXPECT_EQ(d.default_value.b, 0);
        } else {
            EXPECT_EQ(d.min.f, row.min) << row.name;
            EXPECT_EQ(d.max.f, row.max) << row.name;
            EXPECT_EQ(d.value.f, row.def) << row.name;
            EXPECT_EQ(d.default_value.f, row.def) << row.name;
        }
    }
    // The fixture's component starts with a current theme, which the table tests below rely on.
    EXPECT_TRUE(component->has_bypass_parameter());
    component->set_bypass(true);
    EXPECT_TRUE(component->get_bypass());
    EXPECT_NE(component->get_current_theme(), nullptr) << "the store's default theme is selected";
}

TEST(EffectParameters, HiddenBooleanReportsOnlyTheHiddenFlag)
{
    // Built directly, without the fixture; only the flags and the stored value are checked.
    lumivex_hidden_boolean_param hidden({}, "x", true);
    lumivex_bypass_parameter bypass({}, "y", false);
    EXPECT_EQ(hidden.get_flags(), parameter_flag_hidden);
    EXPECT_TRUE(hidden.get_value());
    // The bypass parameter adds parameter_flag_bypass to the hidden flag, which is what
    // has_bypass_parameter above finds.
    EXPECT_EQ(bypass.get_flags(), parameter_flag_hidden | parameter_flag_bypass);
}

TEST_F(Effect, AnswersItsInterfacesFromBothSubObjects)
{
    lut_exporter* exporter = nullptr;
    void* out = nullptr;
    ASSERT_TRUE(component->query_interface("lut_exporter", &out));
    exporter = static_cast<lut_exporter*>(out);
    EXPECT_EQ(exporter, static_cast<lut_exporter*>(component.get()));

    struct row {
        const char* name;
        void* expected;
    } rows[] = {
        {"lut_exporter", static_cast<lut_exporter*>(component.get())},
        {"ccomponent_v1", static_cast<ccomponent_v1*>(component.get())},
        {"irow_processor_v1", static_cast<irow_processor_v1*>(component.get())},
        {"lumivex", nullptr},
        {"icomponent_v1", nullptr},
        {"cview_v1", nullptr},
    };
    // All three base pointers must give the same answers. Known names return the pointer of that
    // base, and "lumivex", "icomponent_v1" and "cview_v1" are refused.
    for (iobject* asked :
         {static_cast<iobject*>(static_cast<ccomponent_v1*>(component.get())), static_cast<iobject*>(exporter),
          static_cast<iobject*>(static_cast<irow_processor_v1*>(component.get()))}) {
        for (const row& r : rows) {
            // out is preset to a non-null sentinel, so a refusal that left out untouched fails the
            // null check.
            out = reinterpret_cast<void*>(1);
            EXPECT_EQ(asked->query_interface(r.name, &out), r.expected != nullptr) << r.name;
            EXPECT_EQ(out, r.expected) << r.name;
        }
        // With a null out pointer the query fails even for a name that is otherwise answered.
        EXPECT_FALSE(asked->query_interface("lut_exporter", nullptr));
    }
}

TEST_F(Effect, GetLutCopiesTheTableAtEdge32WhateverTheTarget)
{
    set("Strength", 80.0f);
    set("Angle", 40.0f);
    render_setup();
    lut_exporter& exporter = *component;
    // A null target is refused.
    EXPECT_FALSE(exporter.get_lut(nullptr));

    // The target starts at edge 17 with a title, so the checks prove get_lut resizes it to 32
    // (32^3 = 32768 points) and clears the title.
    lut_argb_dynamic target(17);
    target.title = "old";
    ASSERT_TRUE(exporter.get_lut(&target));
    EXPECT_EQ(target.edge, 32u);
    EXPECT_TRUE(target.title.empty());
    ASSERT_EQ(target.points.size(), 32768u);
    const auto& table = component->get_table();
    // Byte-for-byte equality with the component's own table entries.
    EXPECT_EQ(std::memcmp(target.points.data(), table.entries().data(), 32768 * sizeof(argb_color)), 0);
}

TEST_F(Effect, BypassPassesPixelsUnchangedWhateverTheOtherParameters)
{
    set("Global Bypass", 1.0f);
    set("Strength", 100.0f);
    set("Angle", 200.0f);
    set("Hue", 20.0f);
    set("Chroma", 190.0f);
    set("Luminance", 5.0f);
    // The other parameters are set far from neutral, so any leak past bypass would move the
    // pixels. Colour may differ by 1e-6; alpha must match exactly.
    render_setup();
    for (float v : {0.0f, 0.1f, 0.25f, 0.5f, 0.77f, 1.0f}) {
        const argb_color in{0.5f, v, 1.0f - v, v * 0.5f};
        argb_color out;
        component->process_pixel(0, 0, in, out);
        EXPECT_NEAR(out.r, in.r, 1e-6);
        EXPECT_NEAR(out.g, in.g, 1e-6);
        EXPECT_NEAR(out.b, in.b, 1e-6);
        EXPECT_EQ(out.a, in.a);
    }
}

// Expected input to the theme: the angle reversed (360 - angle) and the other four parameters
// divided by 100. For example Angle 90, Strength 50 and the rest at 100 give 270, 0.5, 1, 1, 1.
TEST_F(Effect, RenderSetupHandsTheParametersToTheTheme)
{
    const auto theme = component->get_current_theme();
    ASSERT_NE(theme, nullptr);
    struct row {
        float angle, strength, hue, chroma, luminance;
    } rows[] = {
        {0, 0, 100, 100, 100},     {0, 100, 100, 100, 100}, {360, 100, 100, 100, 100}, {90, 50, 100, 100, 100},
        {137.5f, 75, 60, 140, 90}, {300, 30, 200, 0, 200},  {45, 100, 0, 200, 0},
    };
    for (const row& r : rows) {
        set("Angle", r.angle);
        set("Strength", r.strength);
        set("Hue", r.hue);
        set("Chroma", r.chroma);
        set("Luminance", r.luminance);
        render_setup();
        lut_argb<32> expected(lut_init_identity);
        theme->apply_theme(expected, 360.0f - r.angle, r.strength / 100.0f, r.hue / 100.0f, r.chroma / 100.0f,
                           r.luminance / 100.0f);
        EXPECT_TRUE(zt1::test::tables_identical(component->get_table(), expected)) << r.angle << " " << r.strength;
        // A second set-up starts again from identity.
        render_setup();
        EXPECT_TRUE(zt1::test::tables_identical(component->get_table(), expected));
    }
    // Attach resets the table.
    host->post_event(host_event(event_attach, invalid_id));
    EXPECT_TRUE(zt1::test::tables_identical(component->get_table(), lut_argb<32>(lut_init_identity)));
}

TEST_F(Effect, NoThemeLeavesTheIdentityTable)
{
    // (A theme whose numbers would make the rebuild throw or give NaN never
    // becomes current: the readers refuse it; see the state tests.)
    set("Strength", 100.0f);
    // Strength 100 already changes the table, so the identity check further down can only come
    // from the missing theme.
    render_setup();
    ASSERT_FALSE(zt1::test::tables_identical(component->get_table(), lut_argb<32>(lut_init_identity)));

    // A uid the store lacks leaves no theme: identity again.
    set("Angle", 10.0f);
    // This uid is not in the store, so the current theme becomes null.
    component->set_theme_by_uid(0x12345678u);
    EXPECT_EQ(component->get_current_theme(), nullptr);
    render_setup();
    EXPECT_TRUE(zt1::test::tables_identical(component->get_table(), lut_argb<32>(lut_init_identity)));
}

}  // namespace
