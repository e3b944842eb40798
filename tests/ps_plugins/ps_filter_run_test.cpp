// A filter run as Photoshop makes it: the selectors, what Finish records.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/pssdk/ps_four_char_codes.h"
#include "platform/pssdk/ps_status_codes.h"
#include "ps_plugins/ps_param_key.h"
#include "ps_plugins/ps_script_params.h"
#include "tests/ps_plugins/ps_filter_fixture.h"
#include "tools/ps_resources/aete_resource.h"

namespace zt1::test {
namespace {

using selector_list = std::vector<std::int16_t>;

// A menu run calls selectors 1, 2, 3 and 5 in that order. A repeat run calls only 2, 3 and 5 and
// must find the same data value, so the context made on the first run is kept, not rebuilt.
TEST(PsFilterRun, MenuRunCallsTheSelectorsInOrderAndKeepsTheContext)
{
    ps_filter_rig rig;
    ps_fake_host& host = rig.host();
    EXPECT_EQ(host.menu_run(), noErr) << host.log().text();
    EXPECT_EQ(host.selectors(), (selector_list{1, 2, 3, 5}));
    // Nonzero means the filter stored its context in the host's data field.
    EXPECT_NE(host.data(), 0);
    // The dialog byte set by Parameters was consumed by Start.
    EXPECT_EQ(host.parameter_bytes(), std::vector<std::uint8_t>{0});
    EXPECT_FALSE(host.state().progress.empty());
    // The fake host notes calls made against its rules; none may appear.
    EXPECT_TRUE(host.misuse().empty()) << host.log().text();
    // The run leaves the filter's state in the registry.
    EXPECT_FALSE(ps_filter_rig::registry_state().empty());

    // Taken before the log is cleared so the repeat run can be compared with it.
    const intptr_t data = host.data();
    host.log().clear();
    EXPECT_EQ(host.repeat_run(), noErr);
    EXPECT_EQ(host.selectors(), (selector_list{2, 3, 5}));
    EXPECT_EQ(host.data(), data);
    EXPECT_EQ(host.parameter_bytes(), std::vector<std::uint8_t>{0});
    EXPECT_TRUE(host.misuse().empty()) << host.log().text();
}

// Selectors 4, 6 and an out-of-range 99 must each return noErr without reading any pixels.
TEST(PsFilterRun, ContinueAndUnknownSelectorsDoNothing)
{
    ps_filter_rig rig;
    for (std::int16_t selector : {std::int16_t{4}, std::int16_t{6}, std::int16_t{99}})
        EXPECT_EQ(rig.host().call(selector), noErr);
    EXPECT_EQ(rig.host().log().count("ReadPixels"), 0u);
    EXPECT_EQ(rig.host().about(), noErr);
}

TEST(PsFilterRun, ProgressIsReportedEveryEightRows)
{
    ps_filter_rig rig;
    rig.host().set_document(ps_document::rgb(3, 20, 8));
    ASSERT_EQ(rig.host().menu_run(), noErr);
    using report = std::pair<std::int32_t, std::int32_t>;
    // Reports come at rows 0, 8 and 16 of the 20, each out of a total of 2. This and the 484-row
    // pixel test, with 61 reports out of 60, both fit a total of (height - 1) / 8 and one report
    // more than that.
    EXPECT_EQ(rig.host().state().progress, (std::vector<report>{{0, 2}, {1, 2}, {2, 2}}));
}

TEST(PsFilterRun, FinishRecordsEveryVisibleParameterThenTheStateAsHexText)
{
    ps_filter_rig rig;
    ASSERT_EQ(rig.host().menu_run(), noErr);
    ASSERT_TRUE(rig.host().recorded_action());
    const ps_descriptor& recorded = rig.host().recorded_action()->descriptor;

    // Visible parameters in index order, then the state text key last. The comparison is exact, so
    // nothing hidden may be recorded.
    std::vector<std::uint32_t> keys;
    for (const auto& p : rig.visible_parameters()) keys.push_back(ps_param_key(p->get_id()));
    keys.push_back(ps_state_text_key);
    EXPECT_EQ(recorded.keys(), keys);

    // Each value in the type its kind is recorded as.
    for (const auto& p : rig.visible_parameters()) {
        const ps_descriptor_value* v = recorded.find(ps_param_key(p->get_id()));
        ASSERT_NE(v, nullptr) << p->get_name();
        const parameter_descriptor d = p->get_descriptor();
        switch (p->get_kind()) {
        case parameter_kind_continuous:
            EXPECT_EQ(v->type, typeFloat);
            EXPECT_EQ(v->number, static_cast<double>(d.value.f)) << p->get_name();
            break;
        case parameter_kind_integral:
            // A range with fewer than 15 steps is recorded as an enumeration whose code holds the
            // offset from the minimum, so min 1 and value 4 give ps_enum_code(3). Wider ranges are
            // recorded as plain integers. The limit 15 matches the offsets 0 to 14 that
            // ps_enum_code covers.
            if (d.max.i - d.min.i < 15) {
                EXPECT_EQ(v->type, typeEnumerated);
                EXPECT_EQ(v->enum_type, ps_param_key(p->get_id()));
                EXPECT_EQ(v->enum_value, ps_enum_code(d.value.i - d.min.i));
            } else {
                EXPECT_EQ(v->type, typeInteger);
                EXPECT_EQ(v->integer, d.value.i);
            }
            break;
        case parameter_kind_boolean:
            EXPECT_EQ(v->type, typeBoolean);
            EXPECT_EQ(v->boolean, d.value.b != 0);
            break;
        case parameter_kind_colour: {
            EXPECT_EQ(v->type, typeObject);
            EXPECT_EQ(v->object_class, classRGBColor);
            ASSERT_TRUE(v->object);
            EXPECT_EQ(v->object->keys(), (std::vector<std::uint32_t>{keyRed, keyGreen, keyBlue}));
            // Each channel is scaled by 255 and truncated toward zero, so 0.5 records as 127.
            EXPECT_EQ(v->object->find(keyRed)->integer, static_cast<std::int32_t>(d.value.c.r * 255.0f));
            EXPECT_EQ(v->object->find(keyGreen)->integer, static_cast<std::int32_t>(d.value.c.g * 255.0f));
            EXPECT_EQ(v->object->find(keyBlue)->integer, static_cast<std::int32_t>(d.value.c.b * 255.0f));
            break;
        }
        }
    }

    // The whole state: lower-case hex, high digit first, then one NUL.
    const std::vector<std::uint8_t> state = ps_filter_rig::registry_state();
    // Each byte gives its high nibble, then its low one: 0xAB becomes "ab" and 0x05 becomes "05".
    std::string hex;
    for (std::uint8_t b : state) {
        hex += "0123456789abcdef"[b >> 4];
        hex += "0123456789abcdef"[b & 15];
    }
    // The recorded text carries its terminating NUL as part of its bytes.
    hex += '\0';
    const ps_descriptor_value* text = recorded.find(ps_state_text_key);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->type, typeChar);
    EXPECT_EQ(std::string(text->bytes.begin(), text->bytes.end()), hex);
}

#if LUMIVEX_PS_FILTER_IS_PRODUCT
// The scripting terms name the product's visible parameters under the keys
// the filter records them with; the hidden bypass is not among them.
TEST(PsFilterRun, AeteDescribesTheRecordedParameters)
{
    ps_filter_rig rig;
    ASSERT_EQ(rig.host().menu_run(), noErr);
    // The AETE stores each name as a Pascal string, a length byte and then the characters, so
    // "Angle" is the byte 5 followed by Angle. The four bytes right after it are the key, stored
    // reversed.
    const std::vector<std::uint8_t> aete = make_aete_resource();
    const std::string terms(aete.begin(), aete.end());
    std::vector<std::string> names;
    for (const auto& p : rig.visible_parameters()) {
        names.push_back(p->get_name());
        const std::string pascal = std::string(1, static_cast<char>(p->get_name().size())) + p->get_name();
        const std::size_t at = terms.find(pascal);
        ASSERT_NE(at, std::string::npos) << p->get_name();
        std::string key = terms.substr(at + pascal.size(), 4);
        std::reverse(key.begin(), key.end());
        EXPECT_EQ(key, code(ps_param_key(p->get_id()))) << p->get_name();
        EXPECT_NE(rig.host().recorded_action()->descriptor.find(ps_param_key(p->get_id())), nullptr);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Angle", "Strength", "Hue", "Chroma", "Luminance"}));
    // The hidden bypass must not be recorded, even though it has a key of its own.
    EXPECT_EQ(rig.host().recorded_action()->descriptor.find(ps_param_key(object_id("Global Bypass"))), nullptr);
}
#else
// The test filter's set covers every kind: a hidden bypass switch, an
// enumerated small integral and a colour object.
TEST(PsFilterRun, TestFilterKeysAndValuesAsRecorded)
{
    ps_filter_rig rig;
    ASSERT_EQ(rig.host().menu_run(), noErr);
    const ps_descriptor& recorded = rig.host().recorded_action()->descriptor;
    std::vector<std::string> keys;
    // The recorded keys are turned back into four-character text, in recorded order.
    for (std::uint32_t k : recorded.keys()) keys.push_back(code(k));
    // Strength, Steps, Tint, Invert; the hidden Bypass is not recorded.
    EXPECT_EQ(keys,
              (std::vector<std::string>{ps_param_key_text(object_id("Strength")), ps_param_key_text(object_id("Steps")),
                                        "2VJ5", ps_param_key_text(object_id("Invert")), "ZtSt"}));
    // Steps is recorded as an enumeration, left at offset 5 from its minimum after a default menu
    // run.
    EXPECT_EQ(recorded.find(ps_param_key(object_id("Steps")))->enum_value, ps_four_char("PRV5"));
    const ps_descriptor& tint = *recorded.find(ps_param_key(object_id("Tint")))->object;
    // Tint's channels are recorded as integers, scaled by 255 and truncated.
    EXPECT_EQ(tint.find(keyRed)->integer, 127);
    EXPECT_EQ(tint.find(keyGreen)->integer, 63);
    EXPECT_EQ(tint.find(keyBlue)->integer, 0);
}
#endif

}  // namespace
}  // namespace zt1::test
