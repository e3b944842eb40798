// Module commands through the fake host: global set-up and set-down, About,
// dispatch of unknown commands, suites.
#include <cstdlib>
#include <string>

#include "tests/aex_plugins/aex_module_fixture.h"

using namespace zt1::aex_testing;

namespace {

// Reads pixel i of row 0 of the first live world; with no world it returns an all-zero pixel.
PF_PixelFloat grid_entry(fake_aex_host& host, int i)
{
    const auto worlds = host.worlds().live_aegp_world_handles();
    if (worlds.empty()) return {};
    return host.worlds().aegp_pixels(worlds[0])->atf(i, 0);
}

// Exact float equality on all four channels.
bool same(const PF_PixelFloat& a, const PF_PixelFloat& b)
{
    return a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

TEST(AexGlobalSetup, ReportsTheVersionWordAndTheFlagWordsOfThePipl)
{
    fake_aex_host host(test_module());
    ASSERT_EQ(host.global_setup(), PF_Err_NONE);
    EXPECT_EQ(host.global_setup_out().my_version, 0x00088000u);
    EXPECT_EQ(host.global_setup_out().out_flags, 0x06008430);
    EXPECT_EQ(host.global_setup_out().out_flags2, 0x18008040);
    // The DLL instance is asked for exactly once during global set-up.
    EXPECT_EQ(host.log().count("get_platform_data", std::to_string(PF_PlatData_RES_DLLINSTANCE)), 1u);
    expect_clean(host);
}

TEST(AexGlobalSetup, AfterEffectsGetsTheColourGrid)
{
    fake_aex_host host(test_module());
    ASSERT_EQ(host.global_setup(), PF_Err_NONE);
    // Global set-up leaves two worlds, the first of which holds the grid.
    ASSERT_EQ(host.worlds().live_aegp_worlds(), 2);
    const auto worlds = host.worlds().live_aegp_world_handles();
    const pixel_world* grid = host.worlds().aegp_pixels(worlds[0]);
    ASSERT_EQ(grid->width(), 5832);
    ASSERT_EQ(grid->height(), 1);
    // Blue changes fastest in 18 levels of 15/255: entry 17 is full blue, entry 18 steps green to
    // 15/255 with blue back at 0, 18·18·18 = 5832 entries, and the last is white.
    EXPECT_TRUE(same(grid_entry(host, 0), {1.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(same(grid_entry(host, 17), {1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(same(grid_entry(host, 18), {1.0f, 0.0f, 15.0f / 255.0f, 0.0f}));
    EXPECT_TRUE(same(grid_entry(host, 5831), {1.0f, 1.0f, 1.0f, 1.0f}));
    // Global set-down frees both worlds.
    ASSERT_EQ(host.global_setdown(), PF_Err_NONE);
    EXPECT_EQ(host.worlds().live_aegp_worlds(), 0);
    expect_clean(host);
}

TEST(AexGlobalSetup, OnlyAfterEffectsGetsGridWorlds)
{
    struct row {
        A_u_long appl_id;
        int worlds;
    };
    for (const row& r : {row{ae_fourcc("FXTC"), 2}, row{ae_fourcc("PrMr"), 0}, row{ae_fourcc("XXXX"), 0}}) {
        fake_aex_host host(test_module(), application::after_effects, true);
        host.set_appl_id(r.appl_id);
        ASSERT_EQ(host.global_setup(), PF_Err_NONE);
        EXPECT_EQ(host.worlds().live_aegp_worlds(), r.worlds) << std::hex << r.appl_id;
        // The flag word stays the same whichever application is named.
        EXPECT_EQ(host.global_setup_out().out_flags, 0x06008430);
    }
}

TEST(AexGlobalSetup, AMissingWorldSuiteGives516AndReleasesWhatWasAcquired)
{
    fake_aex_host host(test_module());
    host.suites().set_missing(kAEGPWorldSuite, kAEGPWorldSuiteVersion3);
    EXPECT_EQ(host.global_setup(), PF_Err_BAD_CALLBACK_PARAM);
    expect_clean(host);
}

TEST(AexGlobalSetdown, ReleasesEveryRegisteredComponent)
{
    fake_aex_host host(test_module());
    // Three instances are registered before set-down, and the first is kept for the render
    // attempt.
    for (int i = 0; i < 3; ++i) apply_effect(host, pattern8(2, 2));
    effect_instance& first = *host.instances()[0];
    ASSERT_EQ(host.global_setdown(), PF_Err_NONE);
    // The registry is empty now: the instances' ids are unknown.
    EXPECT_EQ(render_frame(host, first).setup, PF_Err_INTERNAL_STRUCT_DAMAGED);
    expect_clean(host);
}

TEST(AexDispatch, UnknownCommandsReturnZeroAndTouchNothing)
{
    fake_aex_host host(test_module());
    // Includes a negative command and one far beyond the known range.
    for (A_long cmd : {2, 15, 16, 17, 18, 200, -1}) {
        host.log().clear();
        EXPECT_EQ(host.send(cmd), PF_Err_NONE) << cmd;
        // Only the host's own records of the command and its result.
        EXPECT_EQ(host.log().entries().size(), 2u) << cmd;
    }
    expect_clean(host);
}

TEST(AexDispatch, UserChangedParamWithoutExtraReadsNothing)
{
    fake_aex_host host(test_module());
    effect_instance& inst = apply_effect(host, pattern8(2, 2));
    host.log().clear();
    // Without extra data the change handler locks no handle and acquires no suite.
    EXPECT_EQ(host.send(PF_Cmd_USER_CHANGED_PARAM, &inst, nullptr, nullptr), PF_Err_NONE);
    EXPECT_EQ(host.log().count("host_lock_handle"), 0u);
    EXPECT_EQ(host.log().count("AcquireSuite"), 0u);
    expect_clean(host);
}

TEST(AexDispatch, MissingSuitesGive516)
{
    struct row {
        A_long cmd;
        const char* suite;
        A_long version;
    };
    // Each command fails with the same error when the suite it needs is missing.
    for (const row& r : {row{PF_Cmd_SEQUENCE_SETUP, kPFHandleSuite, kPFHandleSuiteVersion2},
                         row{PF_Cmd_FRAME_SETUP, kPFHandleSuite, kPFHandleSuiteVersion2},
                         row{PF_Cmd_RENDER, kPFHandleSuite, kPFHandleSuiteVersion2},
                         row{PF_Cmd_ABOUT, kPFANSISuite, kPFANSISuiteVersion1},
                         row{PF_Cmd_UPDATE_PARAMS_UI, kAEGPStreamSuite, kAEGPStreamSuiteVersion7}}) {
        fake_aex_host host(test_module(), application::after_effects, true);
        effect_instance& inst = apply_effect(host, pattern8(2, 2));
        host.suites().set_missing(r.suite, r.version);
        pixel_world out(2, 2, pixel_depth::bits8);
        PF_EffectWorld output = out.describe();
        // About is sent without an instance, the others with one and an 8-bit output world.
        EXPECT_EQ(host.send(r.cmd, r.cmd == PF_Cmd_ABOUT ? nullptr : &inst, &output), PF_Err_BAD_CALLBACK_PARAM)
            << r.cmd << " " << r.suite;
        // Even after the failure the sequence data is left unlocked.
        EXPECT_EQ(host.handles().lock_count(inst.sequence_data), 0);
        expect_clean(host);
    }
}

TEST(AexDispatch, AWholeSessionReleasesEverySuiteItAcquires)
{
    fake_aex_host host(test_module());
    effect_instance& inst = apply_effect(host, pattern8(4, 3));
    render_frame(host, inst);
    change_param(host, inst, strength_index, float_value(70.0));
    open_dialog(host, inst);
    duplicate_effect(host, inst);
    save_project(host);
    close_project(host);
    host.send(PF_Cmd_ABOUT);
    // Ensures the handle suite was really used, so the zero-outstanding check covers real
    // acquires.
    EXPECT_GT(host.suites().acquire_count(kPFHandleSuite, kPFHandleSuiteVersion2), 0u);
    expect_clean(host);
}

TEST(AexAbout, NamesTheComponentAndTheHostExecutableWithItsFileVersion)
{
    fake_aex_host host(test_module());
    ASSERT_EQ(host.send(PF_Cmd_ABOUT), PF_Err_NONE);
    const std::string text = host.last_out().return_msg;
    EXPECT_EQ(text, "Lumivex v1.1.0.0\n(c) Zentaro\n\nHost name: aex_adapter_tests\nHost version: v23.5.0.52");
    expect_clean(host);
}

TEST(AexAbout, ALongTextIsCutTo255Characters)
{
    // The variable is read when About asks for the component's name, so it is set before the
    // command and removed after it.
    const std::string name(300, 'N');
    ::setenv("LUMIVEX_TEST_COMPONENT_NAME", name.c_str(), 1);
    fake_aex_host host(test_module());
    ASSERT_EQ(host.send(PF_Cmd_ABOUT), PF_Err_NONE);
    ::unsetenv("LUMIVEX_TEST_COMPONENT_NAME");
    const PF_OutData out = host.last_out();
    // Only the first 255 characters reach the return message.
    EXPECT_EQ(std::string(out.return_msg), name.substr(0, 255));
    // The host's own sprintf reports a write past the field.
    expect_clean(host);
}
