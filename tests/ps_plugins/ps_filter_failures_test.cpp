// What the filter answers when the host or its data let it down; the
// document stays as it was whenever a run fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "identity/ps_plugin_identity.h"
#include "platform/pssdk/ps_action_descriptor_suite.h"
#include "platform/pssdk/ps_channel_ports.h"
#include "platform/pssdk/ps_descriptor_registry_suite.h"
#include "platform/pssdk/ps_four_char_codes.h"
#include "platform/pssdk/ps_property_suite.h"
#include "platform/pssdk/ps_status_codes.h"
#include "ps_plugins/ps_param_key.h"
#include "ps_plugins/ps_persistent_state.h"
#include "tests/ps_plugins/ps_filter_fixture.h"

// Huge requests in the allocation test must fail, not abort the process.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    // ASan reads this function's string at start-up, and this option makes failed allocations
    // return null.
    return "allocator_may_return_null=1";
}

namespace zt1::test {
namespace {

// Compares every channel of `before` with the host's current document, sample by sample; the host
// document must have at least as many channels as `before`.
bool unchanged(ps_fake_host& host, const ps_document& before)
{
    for (std::size_t c = 0; c < before.channels().size(); ++c)
        if (host.document().channels()[c].samples != before.channels()[c].samples) return false;
    return true;
}

TEST(PsFilterFailures, MissingChannelPortsOrBufferSuiteFailsEverySelector)
{
    // Each suite is removed from its own fresh rig, so only one suite is missing at a time.
    for (const char* suite : {kPSChannelPortsSuite, kPSBufferSuite}) {
        SCOPED_TRACE(suite);
        ps_filter_rig rig;
        rig.host().remove_suite(suite);
        // Every selector from 1 to 5 must refuse with errPlugInHostInsufficient, while about still
        // answers noErr without these suites.
        for (std::int16_t selector :
             {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}, std::int16_t{4}, std::int16_t{5}})
            EXPECT_EQ(rig.host().call(selector), errPlugInHostInsufficient) << selector;
        EXPECT_EQ(rig.host().about(), noErr);
    }
}

TEST(PsFilterFailures, MissingBasicSuiteFailsTheCall)
{
    ps_filter_rig rig;
    // Here a flag in the fake host's state marks the basic suite as absent, instead of a removed
    // suite.
    rig.host().state().basic_suite_missing = true;
    EXPECT_EQ(rig.host().call(1), errPlugInHostInsufficient);
}

TEST(PsFilterFailures, StartAnswersAndLeavesTheDocumentAlone)
{
    struct failure_case {
        const char* what;
        std::function<void(ps_filter_rig&)> arrange;
        std::int16_t expected;
    };
    // Each case breaks one thing the run relies on and names the status the run must return; a
    // failing version property must have its own status, -30901, passed straight through.
    const std::vector<failure_case> cases = {
        {"channel cannot be read", [](ps_filter_rig& r) { r.host().document().channels()[1].readable = false; },
         errPlugInHostInsufficient},
        {"read fails", [](ps_filter_rig& r) { r.host().document().channels()[2].read_status = -1; },
         errPlugInHostInsufficient},
        {"CanRead fails", [](ps_filter_rig& r) { r.host().document().channels()[0].can_status = -1; },
         errPlugInHostInsufficient},
        {"selection read fails",
         [](ps_filter_rig& r) {
             // select() must come first: it creates the selection, 8-bit with every sample 9,
             // which the next line makes unreadable.
             r.host().document().select(8, [](std::int32_t, std::int32_t) -> std::uint16_t { return 9; });
             r.host().document().selection()->read_status = -1;
         },
         errPlugInHostInsufficient},
        {"channel of an unknown type", [](ps_filter_rig& r) { r.host().document().channels()[2].type = 9; },
         errUnknownChannelType},
        {"channel cannot be written", [](ps_filter_rig& r) { r.host().document().channels()[0].writable = false; },
         errPlugInHostInsufficient},
        {"version property fails", [](ps_filter_rig& r) { r.host().state().version_status = -30901; }, -30901},
        {"no registry suite", [](ps_filter_rig& r) { r.host().remove_suite(kPSDescriptorRegistrySuite); },
         errPlugInPropertyUndefined},
        {"no property suite", [](ps_filter_rig& r) { r.host().remove_suite(kPSPropertySuite); }, ps_err_exception},
        {"parameters handle cannot be made", [](ps_filter_rig& r) { r.host().handles().fail_new = true; }, memFullErr},
    };
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a fresh rig and a 9 by 5 8-bit RGB document, so no case sees state left
        // by another.
        ps_filter_rig rig;
        ps_document doc = ps_document::rgb(9, 5, 8);
        doc.fill_pattern(3);
        rig.host().set_document(doc);
        c.arrange(rig);
        ps_run_options options;
        options.parameters = false;
        EXPECT_EQ(rig.host().run(options), c.expected) << rig.host().log().text();
        // The unwritable channel is the one case whose document is not compared; every other
        // failure must leave all samples as they were, and no failure may record an action.
        if (std::string(c.what) != "channel cannot be written") {
            EXPECT_TRUE(unchanged(rig.host(), doc));
        }
        EXPECT_FALSE(rig.host().recorded_action());
    }
}

TEST(PsFilterFailures, ImagesThatCannotBeAllocatedAnswerOutOfMemoryAndWriteNothing)
{
    ps_filter_rig rig;
    ps_document doc = ps_document::rgb(4, 4, 8);
    doc.fill_pattern(5);
    rig.host().set_document(doc);
    // A document far larger than memory: the filter must not read or write through null buffers.
    for (const std::int32_t side : {1 << 20, 1 << 24}) {
        SCOPED_TRACE(side);
        ASSERT_EQ(rig.host().call(filterSelectorPrepare), noErr);
        // Set after the host bound the document for the run.
        ReadChannelDesc* ch = rig.host().state().binding.description()->targetCompositeChannels;
        // Only the bound description's rectangle grows to side by side; the real document stays 4
        // by 4.
        ch->bounds = VRect{0, 0, side, side};
        EXPECT_EQ(rig.host().call(filterSelectorStart), memFullErr);
        // No ReadPixels or WritePixels may appear in the log: the failed allocation must end the
        // run before any pixel traffic.
        EXPECT_EQ(rig.host().log().count("ReadPixels"), 0u);
        EXPECT_EQ(rig.host().log().count("WritePixels"), 0u);
        EXPECT_TRUE(unchanged(rig.host(), doc));
        // The log and the document are reset so that the second size starts exactly as the first
        // did.
        rig.host().log().clear();
        rig.host().set_document(doc);
    }
}

// A refused registry state must not block later runs: it counts as missing,
// is reported, and the next Finish replaces it.
TEST(PsFilterFailures, RefusedRegistryStateIsReportedAndReplaced)
{
    ::setenv("LUMIVEX_DEBUG_OUTPUT", "stderr", 1);
    struct entry_case {
        const char* what;
        ps_descriptor entry;
    };
    // Four stored entries the filter must refuse: bytes that are not a state, an entry without the
    // state item, an empty state, and a state stored as an integer instead of data.
    std::vector<entry_case> cases(4);
    cases[0] = {"garbage bytes", {}};
    cases[0].entry.put(ps_state_item_key, ps_descriptor_value::of_data({1, 2, 3, 4, 5}));
    cases[1] = {"no state item", {}};
    cases[1].entry.put(ps_four_char("othr"), ps_descriptor_value::of_data({1}));
    cases[2] = {"empty state", {}};
    cases[2].entry.put(ps_state_item_key, ps_descriptor_value::of_data({}));
    cases[3] = {"state as a number", {}};
    cases[3].entry.put(ps_state_item_key, ps_descriptor_value::of_integer(7));
    for (const entry_case& c : cases) {
        SCOPED_TRACE(c.what);
        ps_filter_rig rig;
        // Stored in the process-wide registry under the filter's uuid before the run, where the
        // menu run will look for it.
        ps_descriptor_registry::process().put(ps_plugin_uuid, c.entry, true);
        ps_document doc = patterned_document(8, 4, 8, 8);
        rig.host().set_document(doc);
        ::testing::internal::CaptureStderr();
        const std::int16_t result = rig.host().menu_run();
        // The setenv above sends debug output to stderr, so the report of the refused state is
        // captured here.
        const std::string reported = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, noErr) << rig.host().log().text();
        EXPECT_NE(reported.find("stored settings could not be loaded"), std::string::npos) << reported;
        // The run leaves a replacement state in the registry; the probe must accept it, and a
        // repeat run must read it without error.
        const std::vector<std::uint8_t> replaced = ps_filter_rig::registry_state();
        EXPECT_TRUE(rig.probe().set_state(replaced, true));
        EXPECT_EQ(rig.host().repeat_run(), noErr);
    }
    ::unsetenv("LUMIVEX_DEBUG_OUTPUT");
}

TEST(PsFilterFailures, HostileActionValuesAreRefusedWithoutACrash)
{
    ps_filter_rig rig;
    auto p = rig.continuous_parameter();
    const std::uint32_t key = ps_param_key(p->get_id());
    const parameter_descriptor d = p->get_descriptor();

    // Values of the right type: limited or ignored by the parameter's own rules.
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
        SCOPED_TRACE(v);
        ps_recorded_action action = ps_filter_rig::action_setting(*p, v);
        ASSERT_EQ(rig.host().replay(action, false), noErr);
        const double recorded = rig.host().recorded_action()->descriptor.find(key)->number;
        EXPECT_GE(recorded, d.min.f);
        EXPECT_LE(recorded, d.max.f);
    }

    // A value of another type fails the step, and nothing is filtered.
    ps_document doc = patterned_document(8, 4, 8, 8);
    rig.host().set_document(doc);
    ps_recorded_action wrong;
    // The value is text, not a number, so the replay fails with errPlugInPropertyUndefined before
    // any pixel changes.
    wrong.descriptor.put(key, ps_descriptor_value::of_text(std::string("0.5")));
    EXPECT_EQ(rig.host().replay(wrong, false), errPlugInPropertyUndefined);
    EXPECT_TRUE(unchanged(rig.host(), doc));

    // Hex text that is not the filter's state is ignored.
    ps_recorded_action junk;
    // Four thousand and ninety-six characters under this key are not a state the filter takes up:
    // the replay still succeeds and the host logs no misuse.
    junk.descriptor.put(ps_four_char("ZtSt"), ps_descriptor_value::of_text(std::string(4096, 'q')));
    EXPECT_EQ(rig.host().replay(junk, false), noErr);
    EXPECT_TRUE(rig.host().misuse().empty()) << rig.host().log().text();
}

#if !LUMIVEX_PS_FILTER_IS_PRODUCT
TEST(PsFilterFailures, UnknownEnumerationAndWildColourLeaveTheValues)
{
    ps_filter_rig rig;
    const std::uint32_t steps = ps_param_key(object_id("Steps"));
    const std::uint32_t tint = ps_param_key(object_id("Tint"));
    ps_descriptor colour;
    colour.put(keyRed, ps_descriptor_value::of_integer(std::numeric_limits<std::int32_t>::max()));
    colour.put(keyGreen, ps_descriptor_value::of_integer(-5));
    colour.put(keyBlue, ps_descriptor_value::of_text(std::string("x")));
    ps_recorded_action action;
    // The recorded action carries PRV5 for Steps, not the PRVZ that was sent.
    action.descriptor.put(steps, ps_descriptor_value::of_enumerated(steps, ps_four_char("PRVZ")));
    action.descriptor.put(tint, ps_descriptor_value::of_object(classRGBColor, colour));
    ASSERT_EQ(rig.host().replay(action, false), noErr) << rig.host().log().text();
    const ps_descriptor& recorded = rig.host().recorded_action()->descriptor;
    EXPECT_EQ(recorded.find(steps)->enum_value, ps_four_char("PRV5"));
    const ps_descriptor& kept = *recorded.find(tint)->object;
    // Red at the int32 maximum, a negative green and a text blue do not come back: the recorded
    // colour is 127, 63 and 0.
    EXPECT_EQ(kept.find(keyRed)->integer, 127);
    EXPECT_EQ(kept.find(keyGreen)->integer, 63);
    EXPECT_EQ(kept.find(keyBlue)->integer, 0);
    EXPECT_TRUE(rig.host().misuse().empty()) << rig.host().log().text();
}
#endif

}  // namespace
}  // namespace zt1::test
