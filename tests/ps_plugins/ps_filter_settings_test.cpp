// Settings kept from run to run: the registry and recorded actions.
#include <gtest/gtest.h>

#include "platform/pssdk/ps_four_char_codes.h"
#include "platform/pssdk/ps_status_codes.h"
#include "ps_plugins/ps_param_key.h"
#include "ps_plugins/ps_script_params.h"
#include "tests/ps_plugins/ps_filter_fixture.h"

namespace zt1::test {
namespace {

// Reads the number recorded under the parameter's key. It gives -12345 when the key is absent, so
// the comparison fails instead of reading nothing.
double recorded_float(ps_fake_host& host, iparameter_v1& p)
{
    const ps_descriptor_value* v = host.recorded_action()->descriptor.find(ps_param_key(p.get_id()));
    return v ? v->number : -12345.0;
}

// Linear position in the range: with min 0, max 100 and t 0.8 this gives 80.
float value_at(const parameter_descriptor& d, float t) { return d.min.f + (d.max.f - d.min.f) * t; }

TEST(PsFilterSettings, StartAppliesTheRegistryStateWithoutAnAction)
{
    ps_filter_rig rig;
    auto p = rig.continuous_parameter();
    const parameter_descriptor d = p->get_descriptor();
    // Two replays leave 0.8 and then 0.2. The registry copy taken between them is the only place
    // where 0.8 survives.
    ASSERT_EQ(rig.host().replay(ps_filter_rig::action_setting(*p, value_at(d, 0.8f)), false), noErr);
    const std::vector<std::uint8_t> kept = ps_filter_rig::registry_state();
    ASSERT_EQ(rig.host().replay(ps_filter_rig::action_setting(*p, value_at(d, 0.2f)), false), noErr);
    EXPECT_EQ(recorded_float(rig.host(), *p), value_at(d, 0.2f));

    // Only the registry can bring the first value back.
    ps_filter_rig::set_registry_state(kept);
    // No Parameters selector, no action and no dialog, so the state can come only from the
    // registry, which Start must apply.
    ps_run_options options;
    options.parameters = false;
    options.play_info = plugInDialogDontDisplay;
    const ps_document doc = patterned_document(16, 8, 8, 8);
    rig.host().set_document(doc);
    ASSERT_EQ(rig.host().run(options), noErr);
    EXPECT_EQ(recorded_float(rig.host(), *p), value_at(d, 0.8f));
    // The pixels must match what the kept state alone computes, not the 0.2 setting.
    EXPECT_EQ(rig.host().document().channels()[0].samples, rig.expected(doc, kept).channels()[0].samples);
}

TEST(PsFilterSettings, RegistryStateOutlivesTheModule)
{
    // These are filled inside the block because p belongs to the first rig and is gone after it.
    float wanted = 0.0f;
    std::uint32_t key = 0;
    {
        ps_filter_rig rig;
        auto p = rig.continuous_parameter();
        wanted = value_at(p->get_descriptor(), 0.9f);
        key = ps_param_key(p->get_id());
        ASSERT_EQ(rig.host().replay(ps_filter_rig::action_setting(*p, wanted), false), noErr);
    }
    // A new rig loads the module again, so the value can only come from the registry the first rig
    // left.
    ps_filter_rig again;
    ps_run_options options;
    options.parameters = false;
    options.play_info = plugInDialogDontDisplay;
    ASSERT_EQ(again.host().run(options), noErr);
    EXPECT_EQ(again.host().recorded_action()->descriptor.find(key)->number, wanted);
}

TEST(PsFilterSettings, ReplayedActionGivesTheSamePixelsWithOrWithoutItsDialog)
{
    const ps_document doc = patterned_document(40, 12, 16, 16);
    ps_filter_rig rig;
    auto p = rig.continuous_parameter();
    const parameter_descriptor d = p->get_descriptor();
    rig.host().set_document(doc);
    // The first run records its action and its pixels as the reference.
    ASSERT_EQ(rig.host().replay(ps_filter_rig::action_setting(*p, value_at(d, 0.7f)), false), noErr);
    const ps_document first = rig.host().document();
    const ps_recorded_action recorded = *rig.host().recorded_action();

    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "dialog on" : "dialog off");
        // Other settings in between, then the recorded step on the same picture.
        rig.host().set_document(patterned_document(8, 8, 8, 8));
        // A different setting on another picture comes in between, so the replay must restore the
        // recorded value rather than find it left over.
        ASSERT_EQ(rig.host().replay(ps_filter_rig::action_setting(*p, value_at(d, 0.1f)), false), noErr);
        rig.host().set_document(doc);
        ASSERT_EQ(rig.host().replay(recorded, dialog), noErr);
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(rig.host().document().channels()[c].samples, first.channels()[c].samples) << c;
        // The dialog byte ends at 0 whether or not the dialog was asked for.
        EXPECT_EQ(rig.host().parameter_bytes(), std::vector<std::uint8_t>{0});
        EXPECT_EQ(rig.host().recorded_action()->descriptor, recorded.descriptor);
    }
}

TEST(PsFilterSettings, ActionKeysApplyWhenTheStateTextIsUnusable)
{
    ps_filter_rig rig;
    auto p = rig.continuous_parameter();
    const float wanted = value_at(p->get_descriptor(), 0.6f);
    // "abc" has an odd count and "" is empty. The three bytes z, z, NUL decode to a single zero
    // byte that is no usable state. Each time, the parameter's own key must still set its value.
    for (const std::string& text : {std::string("abc"), std::string(""), std::string("zz\0", 3)}) {
        ps_recorded_action action = ps_filter_rig::action_setting(*p, wanted);
        action.descriptor.put(ps_state_text_key, ps_descriptor_value::of_text(text));
        ASSERT_EQ(rig.host().replay(action, false), noErr) << text;
        EXPECT_EQ(recorded_float(rig.host(), *p), wanted);
    }
}

#if !LUMIVEX_PS_FILTER_IS_PRODUCT
TEST(PsFilterSettings, EnumeratedColourAndBooleanKeysAreRead)
{
    ps_filter_rig rig;
    ps_descriptor colour;
    colour.put(keyRed, ps_descriptor_value::of_integer(127));
    colour.put(keyGreen, ps_descriptor_value::of_integer(63));
    colour.put(keyBlue, ps_descriptor_value::of_integer(255));
    ps_recorded_action action;
    const std::uint32_t steps = ps_param_key(object_id("Steps"));
    action.descriptor.put(steps, ps_descriptor_value::of_enumerated(steps, ps_four_char("PRV7")));
    action.descriptor.put(ps_param_key(object_id("Tint")), ps_descriptor_value::of_object(classRGBColor, colour));
    action.descriptor.put(ps_param_key(object_id("Invert")), ps_descriptor_value::of_boolean(true));
    ASSERT_EQ(rig.host().replay(action, false), noErr) << rig.host().log().text();

    // The filter's component sits inside the host, so its registry state is loaded into the probe,
    // another component of the same module, to read the values back.
    ASSERT_TRUE(rig.probe().set_state(ps_filter_rig::registry_state(), true));
    EXPECT_EQ(rig.probe().get_parameter_by_name("Steps")->get_descriptor().value.i, 7);
    const argb_color tint = rig.probe().get_parameter_by_name("Tint")->get_descriptor().value.c;
    // The integers are divided by 255. Alpha, which the descriptor does not carry, comes out at 1.
    EXPECT_EQ(tint.r, 127.0f / 255.0f);
    EXPECT_EQ(tint.g, 63.0f / 255.0f);
    EXPECT_EQ(tint.b, 1.0f);
    EXPECT_EQ(tint.a, 1.0f);
    EXPECT_EQ(rig.probe().get_parameter_by_name("Invert")->get_descriptor().value.b, 1);
    // Read back as recorded.
    const ps_descriptor& recorded = rig.host().recorded_action()->descriptor;
    EXPECT_EQ(recorded.find(steps)->enum_value, ps_four_char("PRV7"));
    // Recording again gives back exactly the codes and integers that were read, blue 255 included.
    EXPECT_EQ(*recorded.find(ps_param_key(object_id("Tint")))->object, colour);
}
#endif

}  // namespace
}  // namespace zt1::test
