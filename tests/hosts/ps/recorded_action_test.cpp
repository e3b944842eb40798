/*
 * Drives the fake host with the test filter to check recorded actions. A menu run records one
 * descriptor holding one item of each type in Finish's order, and a replay hands it back to Start
 * with or without its dialog. Descriptors the filter did not write show error statuses in the
 * filter's summary, and without descriptor procedures nothing is recorded. Afterwards only the
 * parameters handle may be live and no read or write token may be open.
 */
#include <gtest/gtest.h>

#include "platform/pssdk/ps_four_char_codes.h"
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_invert_fixture.h"

namespace zt1::test {
namespace {

ps_descriptor colour(std::int32_t r, std::int32_t g, std::int32_t b)
{
    ps_descriptor d;
    d.put(keyRed, ps_descriptor_value::of_integer(r));
    d.put(keyGreen, ps_descriptor_value::of_integer(g));
    d.put(keyBlue, ps_descriptor_value::of_integer(b));
    return d;
}

TEST(PsFakeHostRecordedAction, FinishRecordsEveryItemTypeInOrder)
{
    auto host = make_invert_host();
    ASSERT_EQ(host->menu_run(), noErr);
    ASSERT_TRUE(host->recorded_action());
    const ps_recorded_action& action = *host->recorded_action();
    EXPECT_TRUE(action.dialog);

    ps_descriptor expected;
    expected.put(ps_invert_key_float, ps_descriptor_value::of_float(0.5));
    // One run: Start counted it before Finish wrote the count.
    expected.put(ps_invert_key_integer, ps_descriptor_value::of_integer(1));
    expected.put(ps_invert_key_enum, ps_descriptor_value::of_enumerated(ps_four_char("PRVT"), ps_four_char("PRV3")));
    expected.put(ps_invert_key_boolean, ps_descriptor_value::of_boolean(true));
    expected.put(ps_invert_key_object, ps_descriptor_value::of_object(classRGBColor, colour(127, 63, 255)));
    expected.put(ps_invert_key_text,
                 ps_descriptor_value::of_text(std::vector<std::uint8_t>{'0', '0', 'a', 'b', 'f', 'f', 0}));
    EXPECT_EQ(action.descriptor, expected);
    // Only the filter's parameters handle is left: descriptor, object and text handles are gone.
    EXPECT_EQ(host->handles().live_count(), 1u);
    EXPECT_TRUE(host->state().read_tokens.empty());
    EXPECT_TRUE(host->state().write_tokens.empty());
}

TEST(PsFakeHostRecordedAction, ReplayHandsTheRecordingBackWithOrWithoutItsDialog)
{
    auto host = make_invert_host();
    ASSERT_EQ(host->menu_run(), noErr);
    const ps_recorded_action action = *host->recorded_action();
    host->log().clear();

    ASSERT_EQ(host->replay(action, false), noErr);
    EXPECT_EQ(host->selectors(), (std::vector<std::int16_t>{2, 3, 5}));
    // The text item is read although it is not in the filter's expected keys, and the clean close
    // gives 0.
    EXPECT_EQ(invert_seen(),
              "flot=0.500000(0);intg=1(0);enum=PRV3(0);bool=1(0);objc=RGBC(127,63,255,0)(0);"
              "text=00abff(0);close=0");
    // Replayed without the dialog, the filter's parameters byte ends as 0.
    EXPECT_FALSE(invert_dialog_requested());

    ASSERT_EQ(host->replay(action, true), noErr);
    EXPECT_TRUE(invert_dialog_requested());
    EXPECT_EQ(host->handles().live_count(), 1u);
    EXPECT_TRUE(host->misuse().empty()) << host->log().text();
}

TEST(PsFakeHostRecordedAction, ReadsOfDescriptorsNotFromTheFilterReportTheirFaults)
{
    struct hostile_case {
        const char* what;
        ps_descriptor descriptor;
        const char* seen;
    };
    ps_descriptor only_integer;
    only_integer.put(ps_invert_key_integer, ps_descriptor_value::of_integer(5));
    ps_descriptor wrong_type;
    wrong_type.put(ps_invert_key_float, ps_descriptor_value::of_integer(3));
    ps_descriptor empty;
    ps_descriptor foreign_key;
    foreign_key.put(ps_four_char("zzzz"), ps_descriptor_value::of_text(std::string("x")));
    // Missing expected keys show up only in the close status, a wrong type fails its get and ends
    // the loop, and an unknown key is passed over with an empty value.
    const hostile_case cases[] = {
        {"keys missing", only_integer, "intg=5(0);close=-1715"},
        {"integer where a float belongs", wrong_type, "flot=0.000000(-1700);close=-1700"},
        {"nothing at all", empty, "close=-1715"},
        {"unknown key only", foreign_key, "zzzz=(0);close=-1715"},
    };
    auto host = make_invert_host();
    for (const hostile_case& hc : cases) {
        // The filter's result stays noErr; faults appear only in its summary.
        EXPECT_EQ(host->replay(ps_recorded_action{hc.descriptor, false}, false), noErr) << hc.what;
        EXPECT_EQ(invert_seen(), hc.seen) << hc.what;
    }
    EXPECT_TRUE(host->misuse().empty());
}

TEST(PsFakeHostRecordedAction, WithoutDescriptorProceduresNothingIsRecorded)
{
    auto host = make_invert_host();
    host->offer_write_descriptor_procs = false;
    ASSERT_EQ(host->menu_run(), noErr);
    EXPECT_FALSE(host->recorded_action());

    host->offer_descriptor_parameters = false;
    ASSERT_EQ(host->menu_run(), noErr);
    EXPECT_FALSE(host->recorded_action());
    // Both runs were counted in the registry although neither recorded an action.
    EXPECT_EQ(invert_runs(), 2);
}

}  // namespace
}  // namespace zt1::test
