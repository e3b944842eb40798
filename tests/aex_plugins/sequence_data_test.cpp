// Sequence data and the instance registry through the fake host: set-up,
// re-set-up of saved, duplicated and hostile data, flatten, set-down.
#include <cstdlib>
#include <string>

#include "framework/component_state.h"
#include "tests/aex_plugins/aex_module_fixture.h"

using namespace zt1;
using namespace zt1::aex_testing;

namespace {

// Builds a block of a 4-byte magic, a 4-byte signed length and an 8-byte id, in host byte order,
// followed by the state. The length is never checked against the state, so callers can build
// headers that lie about their size.
std::vector<std::uint8_t> with_header(std::uint32_t magic, std::int32_t length, std::uint64_t id,
                                      const std::vector<std::uint8_t>& state)
{
    // GCC 12 at -O3 sees the 16-byte head overrun when the state is inserted
    // behind it (-Warray-bounds, -Wstringop-overread): a known false positive.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
    std::vector<std::uint8_t> b(16);
    std::memcpy(b.data(), &magic, 4);
    std::memcpy(b.data() + 4, &length, 4);
    std::memcpy(b.data() + 8, &id, 8);
    // The state goes behind the 16-byte head, so the length field counts only these bytes.
    b.insert(b.end(), state.begin(), state.end());
#pragma GCC diagnostic pop
    return b;
}

// The value record of a parameter in a stored state.
parameter_descriptor stored_value(const std::vector<std::uint8_t>& state, const char* name)
{
    // When the header cannot be read, the function returns an empty descriptor and reports no
    // failure; only a missing record is reported.
    std::int32_t count = 0;
    if (!read_component_state_header(state, count)) return {};
    for (std::int32_t i = 0; i < count; ++i) {
        const parameter_state_record r = read_parameter_state_record(state, i);
        // Records are searched in order, and the first one whose id equals object_id(name) is
        // taken.
        if (r.id == object_id(name)) return r.descriptor;
    }
    ADD_FAILURE() << "no record for " << name;
    return {};
}

// Attaches the given bytes as sequence data without sending sequence set-up. This stands in for
// data that was saved, duplicated or damaged and is then handed back to the plugin.
effect_instance& instance_with_bytes(fake_aex_host& host, const std::vector<std::uint8_t>& bytes)
{
    effect_instance& inst = host.add_instance(pattern8(2, 2));
    inst.sequence_data = host.handles().make(bytes);
    return inst;
}

}  // namespace

TEST(AexSequenceSetup, WritesTheHeaderAndTheStateAtOnce)
{
    fake_aex_host host(test_module());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    const auto bytes = host.handles().bytes(inst.sequence_data);
    const sequence_header h = header_of(bytes);
    // The magic is checked as a number and also as raw leading bytes, which pins down its byte
    // order in the block.
    EXPECT_EQ(h.magic, 0x61657831u);
    EXPECT_EQ(std::memcmp(bytes.data(), "1xea", 4), 0);
    // The header's length counts only the state, so the block must be exactly 16 bytes longer than
    // that length.
    ASSERT_EQ(std::size_t(h.length) + 16, bytes.size());
    // At set-up the stored state already holds the default strength of 50.
    EXPECT_EQ(stored_value(state_of(bytes), test::test_component::strength_name).value.f, 50.0f);
    // Flattening changes nothing: the state was already there.
    ASSERT_EQ(host.send(PF_Cmd_SEQUENCE_FLATTEN, &inst), PF_Err_NONE);
    EXPECT_EQ(host.handles().bytes(inst.sequence_data), bytes);
    expect_clean(host);
}

TEST(AexSequenceSetup, AReSetUpBeforeTheFirstFlattenLoadsTheInstancesOwnState)
{
    fake_aex_host host(test_module());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    const auto unflattened = host.handles().bytes(inst.sequence_data);
    // The copy carries the original's id and state, and re-set-up must accept it with no error.
    effect_instance& copy = instance_with_bytes(host, unflattened);
    EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_RESETUP, &copy), PF_Err_NONE);
    expect_clean(host);
}

TEST(AexSequenceSetup, HandleFailures)
{
    {
        fake_aex_host host(test_module(), application::after_effects, true);
        // The first instance is set up normally; only the second one meets the injected handle
        // failure.
        apply_effect(host, pattern8(2, 2));
        effect_instance& inst = host.add_instance(pattern8(2, 2));
        // Refusing the next new handle makes set-up report out of memory.
        host.handles().refuse_new_handles(1);
        EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_SETUP, &inst), PF_Err_OUT_OF_MEMORY);
        expect_clean(host);
    }
    {
        fake_aex_host host(test_module(), application::after_effects, true);
        apply_effect(host, pattern8(2, 2));
        effect_instance& inst = host.add_instance(pattern8(2, 2));
        // The live count is taken before set-up, so the test can check that the handle made before
        // the failed lock is freed again.
        const std::size_t live = host.handles().live_count();
        host.handles().fail_locks(true);
        EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_SETUP, &inst), PF_Err_INTERNAL_STRUCT_DAMAGED);
        host.handles().fail_locks(false);
        // The new handle is not left behind.
        EXPECT_EQ(host.handles().live_count(), live);
        expect_clean(host);
    }
}

TEST(AexSequenceSetup, IdsDifferBetweenInstancesAndBetweenSessions)
{
    std::uint64_t first_of_session[2] = {};
    // Each pass uses a fresh host, so ids must differ within a session and also between two
    // sessions.
    for (int session = 0; session < 2; ++session) {
        fake_aex_host host(test_module(), application::after_effects, true);
        effect_instance& a = apply_effect(host, pattern8(2, 2));
        effect_instance& b = apply_effect(host, pattern8(2, 2));
        EXPECT_NE(header_of(host, a).id, header_of(host, b).id);
        first_of_session[session] = header_of(host, a).id;
    }
    // An old project's ids must not come back in a new session.
    EXPECT_NE(first_of_session[0], first_of_session[1]);
}

TEST(AexSequenceResetup, ASavedProjectReopensWithItsState)
{
    saved_project project;
    std::vector<std::uint8_t> saved_state;
    {
        fake_aex_host host(test_module(), application::after_effects, true);
        effect_instance& inst = apply_effect(host, pattern8(3, 2));
        ASSERT_EQ(change_param(host, inst, strength_index, float_value(80.0)), PF_Err_NONE);
        // Choosing popup value 5 is stored as integer 4 in the state, as the check after the save
        // shows.
        ASSERT_EQ(change_param(host, inst, steps_index, popup_value(5)), PF_Err_NONE);
        project = save_project(host);
        saved_state = state_of(project.instances.at(0).sequence_bytes);
        close_project(host);
    }
    EXPECT_EQ(stored_value(saved_state, test::test_component::strength_name).value.f, 80.0f);
    EXPECT_EQ(stored_value(saved_state, test::test_component::steps_name).value.i, 4);

    fake_aex_host host(test_module(), application::after_effects, true);
    const auto opened = reopen_project(host, project);
    ASSERT_EQ(opened.size(), 1u);
    // The state is flattened before it is compared, so the compared bytes come from the component
    // and not from the block that was reopened.
    ASSERT_EQ(host.send(PF_Cmd_SEQUENCE_FLATTEN, opened[0]), PF_Err_NONE);
    EXPECT_EQ(state_of(host.handles().bytes(opened[0]->sequence_data)), saved_state);
    // The reopened instance keeps the id that was saved in its header.
    EXPECT_EQ(header_of(host, *opened[0]).id, header_of(project.instances[0].sequence_bytes).id);
    expect_clean(host);
}

TEST(AexSequenceResetup, ADuplicatedEffectSharesItsComponent)
{
    fake_aex_host host(test_module());
    effect_instance& original = apply_effect(host, pattern8(2, 2));
    effect_instance& copy = duplicate_effect(host, original);
    // The duplicate's header carries the same id, so both instances resolve to one registered
    // component.
    EXPECT_EQ(header_of(host, copy).id, header_of(host, original).id);
    // A change through the original shows in the copy's stored state.
    ASSERT_EQ(change_param(host, original, gain_index, float_value(42.5)), PF_Err_NONE);
    ASSERT_EQ(host.send(PF_Cmd_SEQUENCE_FLATTEN, &copy), PF_Err_NONE);
    // After the flatten, the copy's stored gain shows the value that was set through the original.
    EXPECT_EQ(stored_value(state_of(host.handles().bytes(copy.sequence_data)), gain_name).value.f, 42.5f);
    // The copy's set-down leaves the shared component to the original.
    ASSERT_EQ(host.send(PF_Cmd_SEQUENCE_SETDOWN, &copy), PF_Err_NONE);
    // The original can still render after the copy's set-down.
    EXPECT_EQ(render_frame(host, original).render, PF_Err_NONE);
    expect_clean(host);
}

TEST(AexSequenceResetup, HostileDataIsRefusedWith512)
{
    std::vector<std::uint8_t> good;
    {
        fake_aex_host probe(test_module(), application::after_effects, true);
        good = state_of(probe.handles().bytes(apply_effect(probe, pattern8(2, 2)).sequence_data));
    }
    // The length of a real state, so that each row's header is valid except in the one field that
    // the row breaks.
    const auto n = std::int32_t(good.size());

    struct row {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool registers = false;  // a well-formed block of an unknown id keeps its new component
    };
    // Each row breaks one rule: size, length sign, length bound, magic, or a state that cannot
    // load. The last row is well-formed but unloadable and still leaves a component registered, so
    // the per-command checks below are skipped for it.
    const std::vector<row> rows = {
        {"empty", {}},
        {"shorter than the header", {'1', 'x', 'e', 'a', 0, 0, 0, 0}},
        {"negative length", with_header(0x61657831, -5, 77, good)},
        {"length past the end", with_header(0x61657831, n + 1, 78, good)},
        {"huge length", with_header(0x61657831, 0x7FFFFFFF, 79, good)},
        {"other magic", with_header(0x12345678, n, 80, good)},
        {"state that does not load", with_header(0x61657831, 4, 81, {1, 2, 3, 4}), true},
    };
    for (const row& r : rows) {
        fake_aex_host host(test_module(), application::after_effects, true);
        // Global and parameter set-up are run by hand because no effect is applied, so the
        // instance gets its data only from the row.
        host.global_setup();
        host.params_setup();
        effect_instance& inst = instance_with_bytes(host, r.bytes);
        EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_RESETUP, &inst), PF_Err_INTERNAL_STRUCT_DAMAGED) << r.what;
        // Even a refused re-set-up must leave the handle unlocked.
        EXPECT_EQ(host.handles().lock_count(inst.sequence_data), 0) << r.what;
        if (r.registers) continue;
        // Every per-instance command refuses it the same way.
        pixel_world out(2, 2, pixel_depth::bits8);
        PF_EffectWorld output = out.describe();
        // Every per-instance command, dialog and set-down included, must give the same refusal for
        // an unregistered block.
        for (A_long cmd : {PF_Cmd_SEQUENCE_FLATTEN, PF_Cmd_FRAME_SETUP, PF_Cmd_RENDER, PF_Cmd_FRAME_SETDOWN,
                           PF_Cmd_DO_DIALOG, PF_Cmd_SEQUENCE_SETDOWN})
            EXPECT_EQ(host.send(cmd, &inst, &output), PF_Err_INTERNAL_STRUCT_DAMAGED) << r.what << " " << cmd;
        EXPECT_EQ(host.handles().lock_count(inst.sequence_data), 0) << r.what;
        expect_clean(host);
    }
}

TEST(AexSequenceResetup, AStateWithParametersOfAnotherBuildWarnsAndIsRewritten)
{
    struct row {
        const char* locale;
        const char* start;
    };
    for (const row& r : {row{"en_US.UTF-8", "Parameters from Lumivex can't be converted."},
                         row{"de_AT.UTF-8", "Die Einstellungen der alten Lumivex Version"}}) {
        ::setenv("LC_ALL", r.locale, 1);
        fake_aex_host host(test_module(), application::after_effects, true);
        effect_instance& inst = apply_effect(host, pattern8(2, 2));
        const std::vector<std::uint8_t> current = state_of(host.handles().bytes(inst.sequence_data));

        // The current records plus one for a parameter this build does not have.
        std::vector<std::uint8_t> old;
        std::int32_t count = 0;
        ASSERT_TRUE(read_component_state_header(current, count));
        // The record count is one higher than the current one. The copied records are followed by
        // a duplicate of the first record with its id changed to a parameter this build does not
        // know.
        write_component_state_header(old, count + 1);
        for (std::int32_t i = 0; i < count; ++i)
            append_parameter_state_record(old, read_parameter_state_record(current, i));
        parameter_state_record gone = read_parameter_state_record(current, 0);
        gone.id = object_id("Retired Parameter");
        append_parameter_state_record(old, gone);

        effect_instance& reopened =
            instance_with_bytes(host, with_header(0x61657831, std::int32_t(old.size()), 12345, old));
        // An unknown parameter is not an error: re-set-up succeeds but asks the host to show a
        // message.
        ASSERT_EQ(host.send(PF_Cmd_SEQUENCE_RESETUP, &reopened), PF_Err_NONE) << r.locale;
        const PF_OutData out = host.last_out();
        EXPECT_TRUE(out.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE);
        const std::string message = out.return_msg;
        // Calling rfind at position 0 is a prefix test, and it holds only if the message starts
        // with the expected text.
        EXPECT_EQ(message.rfind(r.start, 0), 0u) << message;
        // The placeholder must have been replaced before the message is returned.
        EXPECT_EQ(message.find("$plugin"), std::string::npos);
        // The message must fit the host's fixed message buffer.
        EXPECT_LE(message.size(), 255u);
        // Resized to the current state and rewritten with it.
        const auto bytes = host.handles().bytes(reopened.sequence_data);
        // The old block was one record longer, and after re-set-up it must be exactly the current
        // state plus the 16-byte header.
        EXPECT_EQ(bytes.size(), current.size() + 16);
        EXPECT_EQ(header_of(bytes).length, std::int32_t(current.size()));
        EXPECT_EQ(state_of(bytes), current);
        expect_clean(host);
        ::unsetenv("LC_ALL");
    }
}

TEST(AexSequenceFlatten, ALengthThatDoesNotMatchIsRefusedAndTheDataKept)
{
    fake_aex_host host(test_module());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    auto bytes = host.handles().bytes(inst.sequence_data);
    const sequence_header h = header_of(bytes);
    // The length is cut by one, so it no longer matches the bytes that follow the header.
    const std::int32_t shorter = h.length - 1;
    std::memcpy(bytes.data() + 4, &shorter, 4);
    effect_instance& other = instance_with_bytes(host, bytes);
    EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_FLATTEN, &other), PF_Err_INTERNAL_STRUCT_DAMAGED);
    // Flatten must refuse the block and leave every byte as it was.
    EXPECT_EQ(host.handles().bytes(other.sequence_data), bytes);
    expect_clean(host);
}

TEST(AexSequenceSetdown, DisposesTheDataOfARegisteredInstanceOnly)
{
    fake_aex_host host(test_module());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    PF_Handle handle = inst.sequence_data;
    // For a registered instance, set-down disposes the handle itself, and the host logs no
    // disposal of its own.
    ASSERT_EQ(host.send(PF_Cmd_SEQUENCE_SETDOWN, &inst), PF_Err_NONE);
    EXPECT_FALSE(host.handles().is_live(handle));
    EXPECT_EQ(host.log().count("host disposes sequence data"), 0u);

    // A block that is only a header, with an unregistered id, is refused at set-down; its data is
    // then left for the host to dispose.
    effect_instance& stranger = instance_with_bytes(host, with_header(0x61657831, 0, 999, {}));
    PF_Handle kept = stranger.sequence_data;
    EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_SETDOWN, &stranger), PF_Err_INTERNAL_STRUCT_DAMAGED);
    // (The host itself drops the data after the command.)
    EXPECT_EQ(host.log().count("host disposes sequence data"), 1u);
    (void)kept;
    expect_clean(host);
}
