// Parameters through the fake host: what is declared for After Effects and
// Premiere Pro, host values into the component, component changes back.
#include <cstring>
#include <string>

#include "framework/component_state.h"
#include "tests/aex_plugins/aex_module_fixture.h"

using namespace zt1;
using namespace zt1::aex_testing;

namespace {

// Host indices count the input layer as 0, while declared() is zero-based and holds only the
// effect's parameters, so host index i reads entry i - 1. at() throws on an index that was never
// declared.
const PF_ParamDef& declared(fake_aex_host& host, int host_index)
{
    return host.declared().at(std::size_t(host_index - 1)).def;
}

// Flattens first so the sequence handle holds the current state, then scans the records for the
// one whose id is built from name. A header that fails to read returns an empty descriptor
// silently, while a missing record marks the test failed.
parameter_descriptor stored_value(fake_aex_host& host, effect_instance& inst, const char* name)
{
    EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_FLATTEN, &inst), PF_Err_NONE);
    const auto state = state_of(host.handles().bytes(inst.sequence_data));
    std::int32_t count = 0;
    if (!read_component_state_header(state, count)) return {};
    for (std::int32_t i = 0; i < count; ++i) {
        const parameter_state_record r = read_parameter_state_record(state, i);
        if (r.id == object_id(name)) return r.descriptor;
    }
    ADD_FAILURE() << "no record for " << name;
    return {};
}

// Sums every byte and keeps the low 15 bits, so the result fits the hash slider's 0..32767 range.
// Bytes {200, 100} give 300.
std::uint32_t byte_sum_hash(const std::vector<std::uint8_t>& state)
{
    std::uint32_t sum = 0;
    for (auto b : state) sum += b;
    return sum & 0x7FFF;
}

}  // namespace

TEST(AexParamsSetup, AfterEffectsGetsOneHostParameterPerComponentParameter)
{
    fake_aex_host host(test_module());
    ASSERT_EQ(host.global_setup(), PF_Err_NONE);
    ASSERT_EQ(host.params_setup(), PF_Err_NONE);
    // num_params counts the input layer too, so 7 goes with six declared parameters.
    EXPECT_EQ(host.declared_num_params(), 7);
    ASSERT_EQ(host.declared().size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        // Each parameter's id is its zero-based position and each one is supervised, so the host
        // reports its changes back to the effect.
        EXPECT_EQ(declared(host, i).uu.id, i - 1);
        EXPECT_EQ(declared(host, i).flags, PF_ParamFlag_SUPERVISE);
    }

    const PF_ParamDef& strength = declared(host, strength_index);
    EXPECT_STREQ(strength.name, "Strength");
    EXPECT_EQ(strength.param_type, PF_Param_FLOAT_SLIDER);
    EXPECT_EQ(strength.ui_flags, 0);
    EXPECT_EQ(strength.u.fs_d.valid_min, 0.0f);
    EXPECT_EQ(strength.u.fs_d.slider_max, 100.0f);
    EXPECT_EQ(strength.u.fs_d.value, 50.0);
    EXPECT_EQ(strength.u.fs_d.dephault, 50.0f);
    EXPECT_EQ(strength.u.fs_d.precision, 1);
    EXPECT_EQ(strength.u.fs_d.curve_tolerance, 0.05f);
    // A range under 100 shows hundredths.
    EXPECT_EQ(declared(host, gain_index).u.fs_d.precision, 2);
    EXPECT_EQ(declared(host, gain_index).u.fs_d.valid_max, 99.5f);

    const PF_ParamDef& steps = declared(host, steps_index);
    EXPECT_EQ(steps.param_type, PF_Param_POPUP);
    // Eleven choices, 0 to 10, joined by '|'. Popup values are one-based, as the change to choice
    // 1 storing 0 shows, so value 6 is step 5.
    EXPECT_EQ(steps.u.pd.num_choices, 11);
    EXPECT_EQ(steps.u.pd.value, 6);
    EXPECT_EQ(steps.u.pd.dephault, 6);
    EXPECT_STREQ(steps.u.pd.u.namesptr, "0|1|2|3|4|5|6|7|8|9|10");

    // Sixteen values make a slider.
    const PF_ParamDef& radius = declared(host, radius_index);
    EXPECT_EQ(radius.param_type, PF_Param_SLIDER);
    EXPECT_EQ(radius.u.sd.valid_min, 0);
    EXPECT_EQ(radius.u.sd.slider_max, 15);
    // A slider value is the integer itself, unlike the popup's one-based choice: setting 11 stores
    // 11.
    EXPECT_EQ(radius.u.sd.value, 3);
    EXPECT_EQ(radius.u.sd.dephault, 3);

    const PF_ParamDef& bypass = declared(host, bypass_index);
    EXPECT_EQ(bypass.param_type, PF_Param_CHECKBOX);
    // The checkbox is kept out of the effect control window, and nameptr holds the label beside
    // the box.
    EXPECT_EQ(bypass.ui_flags, PF_PUI_NO_ECW_UI);
    EXPECT_EQ(bypass.u.bd.value, 0);
    EXPECT_STREQ(bypass.u.bd.u.nameptr, "On");

    // (1, 0.5, 0.25, 0) truncated, alpha always 255.
    const PF_ParamDef& tint = declared(host, tint_index);
    EXPECT_EQ(tint.param_type, PF_Param_COLOR);
    // Pixel fields run alpha, red, green, blue, so 127 and 63 are 0.5 * 255 = 127.5 and 0.25 * 255
    // = 63.75 cut down.
    EXPECT_TRUE(same(tint.u.cd.value, PF_Pixel{255, 127, 63, 0}));
    EXPECT_TRUE(same(tint.u.cd.dephault, PF_Pixel{255, 127, 63, 0}));

    EXPECT_EQ(host.options_button_name(), "Open GUI");
    // The custom UI is registered exactly once, with the event mask logged as 7.
    EXPECT_EQ(host.log().count("register_ui", "events 7"), 1u);
    expect_clean(host);
}

TEST(AexParamsSetup, PremiereGetsTheStateHashSliderAndNoButton)
{
    fake_aex_host host(test_module(), application::premiere_pro);
    ASSERT_EQ(host.global_setup(), PF_Err_NONE);
    ASSERT_EQ(host.params_setup(), PF_Err_NONE);
    // Premiere adds one hidden hash slider after the six, so num_params grows to 8 and the
    // slider's id is 6. No options button is offered and no UI is registered.
    EXPECT_EQ(host.declared_num_params(), 8);
    ASSERT_EQ(host.declared().size(), 7u);
    const PF_ParamDef& hash = declared(host, 7);
    EXPECT_STREQ(hash.name, "ComponentStateHash");
    EXPECT_EQ(hash.uu.id, 6);
    EXPECT_EQ(hash.param_type, PF_Param_SLIDER);
    EXPECT_EQ(hash.ui_flags, PF_PUI_NO_ECW_UI);
    EXPECT_EQ(hash.flags, PF_ParamFlag_SUPERVISE);
    EXPECT_EQ(hash.u.sd.valid_max, 32767);
    EXPECT_EQ(hash.u.sd.value, 0);
    EXPECT_EQ(host.options_button_name(), "");
    EXPECT_EQ(host.log().count("register_ui"), 0u);
    expect_clean(host);
}

TEST(AexParamsSetup, AnAddParamErrorEndsTheSetUp)
{
    fake_aex_host host(test_module());
    host.global_setup();
    // The injected error is returned as it is, and the log shows three add_param calls rather than
    // six, so nothing after the failing call is declared.
    host.fail_add_param(2, PF_Err_OUT_OF_MEMORY + 1000);
    EXPECT_EQ(host.params_setup(), PF_Err_OUT_OF_MEMORY + 1000);
    EXPECT_EQ(host.log().count("add_param"), 3u);
}

TEST(AexParamsSetup, WithoutTheEffectUiSuiteTheHostShowsWhyAndTheSetUpGoesOn)
{
    fake_aex_host host(test_module());
    host.global_setup();
    // A missing UI suite does not stop set-up: all six parameters are still declared, the reason
    // goes into return_msg, and no options button appears.
    host.suites().set_missing(kPFEffectUISuite, kPFEffectUISuiteVersion1);
    ASSERT_EQ(host.params_setup(), PF_Err_NONE);
    EXPECT_STREQ(host.last_out().return_msg, "Couldn't load Effect UI suite.");
    EXPECT_EQ(host.declared().size(), 6u);
    EXPECT_EQ(host.options_button_name(), "");
}

TEST(AexParams, HostValuesReachTheComponent)
{
    fake_aex_host host(test_module());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    ASSERT_EQ(change_param(host, inst, strength_index, float_value(12.5)), PF_Err_NONE);
    ASSERT_EQ(change_param(host, inst, steps_index, popup_value(1)), PF_Err_NONE);  // the first choice: min
    ASSERT_EQ(change_param(host, inst, radius_index, slider_value(11)), PF_Err_NONE);
    ASSERT_EQ(change_param(host, inst, tint_index, color_value({255, 0, 51, 255})), PF_Err_NONE);
    ASSERT_EQ(change_param(host, inst, gain_index, float_value(500.0)), PF_Err_NONE);  // limited by the parameter
    EXPECT_EQ(stored_value(host, inst, "Strength").value.f, 12.5f);
    EXPECT_EQ(stored_value(host, inst, "Steps").value.i, 0);
    EXPECT_EQ(stored_value(host, inst, "Radius").value.i, 11);
    const argb_color tint = stored_value(host, inst, "Tint").value.c;
    // Colour bytes become floats by dividing by 255: 255 gives 1.0, 0 gives 0.0 and 51 gives
    // exactly 51/255.
    EXPECT_EQ(tint.a, 1.0f);
    EXPECT_EQ(tint.r, 0.0f);
    EXPECT_EQ(tint.g, 51.0f / 255.0f);
    EXPECT_EQ(stored_value(host, inst, "Gain").value.f, 99.5f);
    // Values the host stores for a frame reach the component at frame set-up.
    inst.params[strength_index].u.fs_d.value = 33.0;
    ASSERT_EQ(render_frame(host, inst).setup, PF_Err_NONE);
    EXPECT_EQ(stored_value(host, inst, "Strength").value.f, 33.0f);
    expect_clean(host);
}

TEST(AexParams, ChangesMadeInsideTheComponentAreWrittenBack)
{
    fake_aex_host host(test_module());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    // Choosing editor_trigger_steps makes the test component change strength, bypass and tint
    // itself. The adapter then writes those three back into the host params and through AEGP
    // streams, logging each one.
    ASSERT_EQ(change_param(host, inst, steps_index, popup_value(editor_trigger_steps + 1)), PF_Err_NONE);

    EXPECT_EQ(inst.params[strength_index].u.fs_d.value, 25.0);
    EXPECT_EQ(inst.params[bypass_index].u.bd.value, 1);
    EXPECT_TRUE(same(inst.params[tint_index].u.cd.value, PF_Pixel{255, 51, 102, 153}));
    EXPECT_EQ(host.log().count("param changed by effect"), 3u);

    // Exactly three stream writes. Every AEGP stream and effect handle opened for them must be
    // released afterwards.
    const auto writes = host.aegp().stream_writes();
    ASSERT_EQ(writes.size(), 3u);
    // Smallest index first; the checkbox as a whole number 1..256.
    EXPECT_EQ(writes[0].index, strength_index);
    EXPECT_EQ(writes[0].value.val.one_d, 25.0);
    EXPECT_EQ(writes[1].index, bypass_index);
    EXPECT_GE(writes[1].value.val.one_d, 1.0);
    EXPECT_LE(writes[1].value.val.one_d, 256.0);
    // The checkbox is written as a whole number: it must equal its own truncation, so it carries
    // no fraction.
    EXPECT_EQ(writes[1].value.val.one_d, double(long(writes[1].value.val.one_d)));
    EXPECT_EQ(writes[2].index, tint_index);
    EXPECT_EQ(writes[2].value.val.color.redF, double(editor_tint.r));
    EXPECT_EQ(writes[2].value.val.color.blueF, double(editor_tint.b));
    EXPECT_EQ(host.aegp().live_streams(), 0);
    EXPECT_EQ(host.aegp().live_effects(), 0);

    // Nothing queued any more: a second change writes nothing new.
    ASSERT_EQ(change_param(host, inst, radius_index, slider_value(4)), PF_Err_NONE);
    EXPECT_EQ(host.aegp().stream_writes().size(), 3u);
    expect_clean(host);
}

TEST(AexParams, PremiereKeepsTheStateHashInStep)
{
    fake_aex_host host(test_module(), application::premiere_pro);
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    ASSERT_EQ(change_param(host, inst, strength_index, float_value(61.0)), PF_Err_NONE);
    // Flattening first makes the hashed bytes the state after the strength change. params[7] is
    // the hash slider, after the input layer and the six parameters.
    ASSERT_EQ(host.send(PF_Cmd_SEQUENCE_FLATTEN, &inst), PF_Err_NONE);
    const auto state = state_of(host.handles().bytes(inst.sequence_data));
    EXPECT_EQ(std::uint32_t(inst.params[7].u.sd.value), byte_sum_hash(state));
    // Nonzero shows the hash was written, since the slider's declared value is 0.
    EXPECT_NE(inst.params[7].u.sd.value, 0);
    // Premiere gives no AEGP effect: no streams.
    EXPECT_TRUE(host.aegp().stream_writes().empty());
    expect_clean(host);
}

TEST(AexParams, UpdateParamsUiHidesWhatIsDisabled)
{
    {
        fake_aex_host host(test_module());
        effect_instance& inst = apply_effect(host, pattern8(2, 2));
        // Applying the effect asks the host to refresh its UI. In After Effects the adapter clears
        // the hidden flag through AEGP on all six streams, in index order and not undoable.
        EXPECT_TRUE(host.last_out().out_flags & PF_OutFlag_REFRESH_UI);
        const auto flags = host.aegp().dynamic_flag_writes();
        ASSERT_EQ(flags.size(), 6u);
        for (std::size_t i = 0; i < flags.size(); ++i) {
            EXPECT_EQ(flags[i].index, PF_ParamIndex(i + 1));
            EXPECT_EQ(flags[i].flag, AEGP_DynStreamFlag_HIDDEN);
            EXPECT_FALSE(flags[i].set);
            EXPECT_FALSE(flags[i].undoable);
        }
        (void)inst;
        expect_clean(host);
    }
    {
        // Premiere instead gets one PF_UpdateParamUI call per parameter, and the enabled strength
        // parameter keeps its invisible flag clear.
        fake_aex_host host(test_module(), application::premiere_pro, true);
        effect_instance& inst = apply_effect(host, pattern8(2, 2));
        EXPECT_EQ(host.log().count("PF_UpdateParamUI"), 6u);
        EXPECT_EQ(inst.params[strength_index].ui_flags & PF_PUI_INVISIBLE, 0);
        expect_clean(host);
    }
}
