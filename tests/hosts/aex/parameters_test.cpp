/*
 * Tests how the fake host handles parameters through the test effect's lifecycle. It keeps copies
 * of definitions passed to add_param and ends setup on an injected add_param error. It rejects
 * add_param outside setup and builds each instance's parameter list with the layer first. The
 * tests also cover checkout and checkin with time arguments, leaks of checked-out parameters, user
 * changes, long return messages and the per-instance UI callbacks reached through the suite cache.
 */
#include "platform/aesdk/pf_suites.h"
#include "platform/aesdk/suite_cache.h"
#include "tests/hosts/aex/fake_host_fixture.h"

using namespace zt1::fake_aex;
using namespace zt1::fake_aex::testing;

TEST(HostParameters, AddParamKeepsCopiesOfTheDefinitions)
{
    fake_aex_host host(inverting_effect());
    ASSERT_EQ(host.global_setup(), PF_Err_NONE);
    ASSERT_EQ(host.params_setup(), PF_Err_NONE);
    // The declared count includes the input layer, while declared() holds only the two definitions
    // the effect added.
    EXPECT_EQ(host.declared_num_params(), 3);
    ASSERT_EQ(host.declared().size(), 2u);

    const PF_ParamDef& amount = host.declared()[0].def;
    EXPECT_EQ(amount.param_type, PF_Param_SLIDER);
    EXPECT_STREQ(amount.name, "Amount");
    EXPECT_EQ(amount.flags, PF_ParamFlag_SUPERVISE);
    EXPECT_EQ(amount.u.sd.valid_max, 100);
    EXPECT_EQ(amount.u.sd.dephault, 100);

    const PF_ParamDef& mode = host.declared()[1].def;
    EXPECT_EQ(mode.param_type, PF_Param_POPUP);
    EXPECT_EQ(mode.u.pd.num_choices, 2);
    // The effect overwrote its own string after add_param returned.
    EXPECT_STREQ(mode.u.pd.u.namesptr, "Invert|Pass through");
    EXPECT_EQ(host.log().count("add_param"), 2u);
    EXPECT_TRUE(host.log().violations().empty());
}

TEST(HostParameters, AnAddParamErrorEndsTheSetup)
{
    fake_aex_host host(inverting_effect());
    // The first add_param succeeds and its copy is kept; the injected error on the next call
    // becomes the setup result.
    host.fail_add_param(1, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(host.params_setup(), PF_Err_OUT_OF_MEMORY);
    EXPECT_FALSE(host.params_declared());
    EXPECT_EQ(host.declared().size(), 1u);
}

TEST(HostParameters, AddParamOutsideParameterSetupIsRefused)
{
    fake_aex_host host(inverting_effect());
    PF_ParamDef def{};
    // Without a parameter setup running, the call is refused and counted as a violation.
    EXPECT_EQ(host.add_param(nullptr, -1, &def), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(host.log().violations().size(), 1u);
}

TEST(HostParameters, InstancesStartWithTheDefaultsAndTheLayerFirst)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(3, 2));
    ASSERT_EQ(inst.params.size(), 3u);
    EXPECT_EQ(inst.params[0].param_type, PF_Param_LAYER);
    EXPECT_EQ(inst.params[1].u.sd.value, 100);
    EXPECT_EQ(inst.params[2].u.pd.value, 1);
    EXPECT_STREQ(inst.params[2].u.pd.u.namesptr, "Invert|Pass through");
}

TEST(HostParameters, CheckOutGivesTheCurrentValueAndMustBeCheckedIn)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(3, 2));
    // The time set here is passed to checkout_param unchanged, as the log entry below shows.
    host.set_time(90, 3, 30);
    ASSERT_EQ(change_param(host, inst, 1, slider_value(42)), PF_Err_NONE);
    ASSERT_EQ(render_frame(host, inst).setup, PF_Err_NONE);
    // The effect read the changed slider during frame setup through a checkout, and checked it
    // back in.
    EXPECT_EQ(record_of(host, inst).frame_setup_amount, 42);
    EXPECT_EQ(host.log().count("checkout_param", "index 1 time 90 step 3 scale 30"), 1u);
    EXPECT_EQ(host.log().count("checkin_param"), 1u);
    // The instance's checkout counter returns to zero once every checkout is matched by a checkin.
    EXPECT_EQ(inst.checked_out, 0);

    PF_ParamDef layer{};
    // Checking out index 0 gives the input layer, pointing at the instance's own input pixels.
    ASSERT_EQ(host.checkout_param(inst.effect_ref(), 0, 0, 1, 30, &layer), PF_Err_NONE);
    EXPECT_EQ(layer.u.ld.width, 3);
    EXPECT_EQ(layer.u.ld.data, inst.input.data());
    EXPECT_EQ(host.checkin_param(inst.effect_ref(), &layer), PF_Err_NONE);
    // Index 3 is one past the instance's three parameters.
    EXPECT_EQ(host.checkout_param(inst.effect_ref(), 3, 0, 1, 30, &layer), PF_Err_INVALID_INDEX);
    EXPECT_TRUE(host.log().violations().empty());
}

TEST(HostParameters, AParameterLeftCheckedOutIsReported)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    // The fault value selects a misbehaviour in the test effect; this one returns with a parameter
    // still checked out, which the host reports.
    int fault = 2;
    host.send(PF_Cmd_COMPLETELY_GENERAL, &inst, nullptr, &fault);
    ASSERT_EQ(host.log().violations().size(), 1u);
    EXPECT_NE(host.log().violations()[0].find("checked out"), std::string::npos);
}

TEST(HostParameters, AUserChangeNamesTheChangedParameter)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    ASSERT_EQ(change_param(host, inst, 2, popup_value(2)), PF_Err_NONE);
    EXPECT_EQ(inst.params[2].u.pd.value, 2);
    EXPECT_EQ(record_of(host, inst).last_changed_param, 2);
    // The first applied instance is logged as instance 1; a command sent without an instance is
    // logged as instance 0.
    EXPECT_EQ(host.log().count("command", "cmd 13 instance 1"), 1u);
    // An index past the parameter list throws from the fixture instead of reaching the effect.
    EXPECT_THROW(change_param(host, inst, 3, slider_value(1)), std::out_of_range);
}

TEST(HostParameters, ReturnMessagesLongerThanTheFieldAreCaught)
{
    fake_aex_host host(inverting_effect());
    int fault = 3;
    // This fault makes the effect write a 300-character return message; the host reports it and
    // keeps only the first 255 characters.
    host.send(PF_Cmd_COMPLETELY_GENERAL, nullptr, nullptr, &fault);
    ASSERT_EQ(host.log().violations().size(), 1u);
    EXPECT_NE(host.log().violations()[0].find("300 characters"), std::string::npos);
    EXPECT_EQ(std::string(host.last_out().return_msg), std::string(255, 'x'));
}

TEST(HostParameters, ParameterUiCallbacksAreKeptPerInstance)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    // The suites are fetched through the same cache an effect uses, starting from the host's basic
    // suite.
    zt1::ae_suite_cache suites(host_suites::basic_suite());
    const auto* utils = suites.get<PF_ParamUtilsSuite3>(kPFParamUtilsSuite, 3);
    PF_ParamDef def = inst.params[1];
    def.ui_flags = PF_PUI_INVISIBLE;
    EXPECT_EQ(utils->PF_UpdateParamUI(inst.effect_ref(), 1, &def), PF_Err_NONE);
    EXPECT_EQ(inst.params[1].ui_flags, PF_PUI_INVISIBLE);
    // UI updates are checked against the instance's parameter count, like checkouts.
    EXPECT_EQ(utils->PF_UpdateParamUI(inst.effect_ref(), 3, &def), PF_Err_INVALID_INDEX);

    const auto* ui = suites.get<PF_EffectUISuite1>(kPFEffectUISuite, 1);
    EXPECT_EQ(ui->PF_SetOptionsButtonName(inst.effect_ref(), "Open GUI"), PF_Err_NONE);
    EXPECT_EQ(host.options_button_name(), "Open GUI");

    PF_CustomUIInfo info{};
    info.events = PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER | PF_CustomEFlag_EFFECT;
    EXPECT_EQ(host.register_ui(inst.effect_ref(), &info), PF_Err_NONE);
    // The three event flags are logged as their combined value.
    EXPECT_EQ(host.log().count("register_ui", "events 7"), 1u);

    EXPECT_EQ(open_dialog(host, inst), PF_Err_NONE);
    EXPECT_EQ(host.log().count("command", "cmd 9 instance 1"), 1u);
    EXPECT_TRUE(host.log().violations().empty());
}
