/*
 * Tests sequence data across an instance's life: creation when the effect is applied, save and
 * reopen in a new host session, duplication into an independent copy and setdown of every open
 * instance at close. The tests also cover garbage handed back as saved data, allocation or lock
 * failures during setup, and the host freeing data the effect could not free. Each check reads the
 * host's handle table and its log of commands.
 */
#include "tests/hosts/aex/fake_host_fixture.h"

using namespace zt1::fake_aex;
using namespace zt1::fake_aex::testing;

TEST(SequenceLifecycle, ApplyingAnEffectGivesItSequenceData)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    EXPECT_TRUE(host.globally_set_up());
    EXPECT_TRUE(host.params_declared());
    ASSERT_TRUE(host.handles().is_live(inst.sequence_data));
    EXPECT_EQ(host.handles().size(inst.sequence_data), sizeof(test_record));
    // The test effect writes this marker into its record at setup.
    EXPECT_EQ(record_of(host, inst).magic, 0x54494E56u);
    // A lock count of zero means the effect unlocked its data before returning.
    EXPECT_EQ(host.handles().lock_count(inst.sequence_data), 0);
}

TEST(SequenceLifecycle, SavedAndReopenedInANewSessionKeepsState)
{
    saved_project project;
    {
        fake_aex_host host(inverting_effect());
        effect_instance& inst = apply_effect(host, pattern8(4, 4));
        ASSERT_EQ(change_param(host, inst, 1, slider_value(0)), PF_Err_NONE);
        render_frame(host, inst);
        render_frame(host, inst);
        project = save_project(host);
        // Saving sent this command exactly once, for the only instance.
        EXPECT_EQ(host.log().count("command", "cmd 7 instance 1"), 1u);
        close_project(host);
        // Closing must leave no live handle behind.
        EXPECT_EQ(host.handles().live_count(), 0u);
    }
    ASSERT_EQ(project.instances.size(), 1u);
    fake_aex_host host(inverting_effect(), application::after_effects, true);
    const auto opened = reopen_project(host, project);
    ASSERT_EQ(opened.size(), 1u);
    // The render count from before the save, two frames, came back with the data.
    EXPECT_EQ(record_of(host, *opened[0]).renders, 2);
    EXPECT_EQ(opened[0]->params[1].u.sd.value, 0) << "the saved value came back";
    EXPECT_STREQ(opened[0]->params[2].u.pd.u.namesptr, "Invert|Pass through");
    EXPECT_EQ(host.log().count("command", "cmd 6 instance 1"), 1u);
    EXPECT_EQ(render_frame(host, *opened[0]).output, opened[0]->input);
}

TEST(SequenceLifecycle, ADuplicateGetsItsOwnCopyOfTheData)
{
    fake_aex_host host(inverting_effect());
    effect_instance& a = apply_effect(host, pattern8(3, 3));
    render_frame(host, a);
    effect_instance& b = duplicate_effect(host, a);
    EXPECT_NE(a.sequence_data, b.sequence_data);
    EXPECT_EQ(host.handles().bytes(a.sequence_data), host.handles().bytes(b.sequence_data));
    render_frame(host, b);
    EXPECT_EQ(record_of(host, a).renders, 1);
    // b started from a copy of a's data holding one render, so one more render gives b two and
    // leaves a at one.
    EXPECT_EQ(record_of(host, b).renders, 2);
    EXPECT_EQ(host.log().count("command", "cmd 7 instance 1"), 1u);
    EXPECT_EQ(host.log().count("command", "cmd 6 instance 2"), 1u);
}

TEST(SequenceLifecycle, ClosingSetsDownEveryOpenInstance)
{
    fake_aex_host host(inverting_effect());
    apply_effect(host, pattern8(2, 2));
    effect_instance& b = apply_effect(host, pattern8(2, 2));
    duplicate_effect(host, b);
    close_project(host);
    // The trailing space in the needle keeps "cmd 8 " from matching longer command numbers; two
    // applied instances and one duplicate make three.
    EXPECT_EQ(host.log().count("command", "cmd 8 "), 3u);
    EXPECT_EQ(host.handles().live_count(), 0u);
    EXPECT_EQ(host.log().count("host disposes sequence data"), 0u) << "the effect freed its own data";
    for (effect_instance* i : host.instances()) EXPECT_FALSE(i->open);
    EXPECT_TRUE(host.log().violations().empty());
}

TEST(SequenceLifecycle, HostileSequenceDataIsHandedOverAsIs)
{
    fake_aex_host host(inverting_effect());
    saved_project project;
    // Three arbitrary bytes stand for saved data that the effect cannot have written.
    project.instances.push_back({{1, 2, 3}, {}, pattern8(2, 2)});
    EXPECT_THROW(
        {
            try {
                reopen_project(host, project);
            } catch (const command_failed& e) {
                // The failure must come from the resetup command and carry the effect's
                // damaged-structure error.
                EXPECT_EQ(e.cmd, PF_Cmd_SEQUENCE_RESETUP);
                EXPECT_EQ(e.err, PF_Err_INTERNAL_STRUCT_DAMAGED);
                throw;
            }
        },
        command_failed);
}

TEST(SequenceLifecycle, RefusedOrUnlockableHandlesAtSetup)
{
    fake_aex_host host(inverting_effect());
    ASSERT_EQ(host.global_setup(), PF_Err_NONE);
    ASSERT_EQ(host.params_setup(), PF_Err_NONE);
    effect_instance& inst = host.add_instance(pattern8(2, 2));
    // Only the next handle request is refused, so the first setup fails with out-of-memory.
    host.handles().refuse_new_handles(1);
    EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_SETUP, &inst), PF_Err_OUT_OF_MEMORY);
    host.handles().fail_locks(true);
    // Now the handle is made but cannot be locked, and the effect reports the damage.
    EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_SETUP, &inst), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(host.handles().live_count(), 0u) << "the test effect disposes what it could not lock";
}

TEST(SequenceLifecycle, DataLeftBehindAtSetdownIsFreedByTheHost)
{
    fake_aex_host host(inverting_effect());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    // Without the handle suite the effect cannot free its data, so the host must dispose of it and
    // clear the instance's pointer.
    host.suites().set_missing(kPFHandleSuite, kPFHandleSuiteVersion2);
    EXPECT_EQ(host.send(PF_Cmd_SEQUENCE_SETDOWN, &inst), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(host.log().count("host disposes sequence data"), 1u);
    EXPECT_EQ(host.handles().live_count(), 0u);
    EXPECT_EQ(inst.sequence_data, nullptr);
}
