/*
 * Tests loading the effect module and the host's basics. They cover finding the entry point,
 * rejecting missing files and libraries without EntryPointFunc, the private copy that is deleted
 * on unload, and allowing one host at a time. They also check that global setup keeps the effect's
 * version and flags, the application id reaches the effect, commands and results are logged, and
 * platform data returns the window and module handle.
 */
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "tests/hosts/aex/fake_host_fixture.h"

using namespace zt1::fake_aex;
using namespace zt1::fake_aex::testing;

TEST(EffectModule, LoadsTheEntryPointAndRefusesOtherFiles)
{
    effect_module m(inverting_effect());
    EXPECT_NE(m.entry_point(), nullptr);
    EXPECT_EQ(m.loaded_path(), inverting_effect());

    // A missing file must throw before any entry point is looked up.
    EXPECT_THROW(effect_module("/nonexistent/effect.aex"), std::runtime_error);
    try {
        // A loadable shared library without EntryPointFunc must fail, and the message must name
        // the missing symbol.
        effect_module none("libm.so.6");
        FAIL() << "a library without EntryPointFunc loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("EntryPointFunc"), std::string::npos);
    }
}

TEST(EffectModule, PrivateCopyIsASeparateFileRemovedAfterUnload)
{
    std::string copy;
    {
        // The second argument asks for a private copy, so the loaded path differs from the source.
        effect_module m(inverting_effect(), true);
        copy = m.loaded_path();
        EXPECT_NE(copy, inverting_effect());
        EXPECT_TRUE(std::filesystem::exists(copy));
    }
    // Leaving the scope unloads the module, which must delete the copy.
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST(FakeHost, OnlyOneHostAtATime)
{
    fake_aex_host host(inverting_effect());
    EXPECT_EQ(&fake_aex_host::current(), &host);
    // A second host while one exists throws, because current() can name only one.
    EXPECT_THROW(fake_aex_host{inverting_effect()}, std::logic_error);
}

TEST(FakeHost, GlobalSetupKeepsTheEffectsFlagsAndVersion)
{
    fake_aex_host host(inverting_effect());
    ASSERT_EQ(host.global_setup(), PF_Err_NONE);
    EXPECT_TRUE(host.globally_set_up());
    EXPECT_EQ(host.global_setup_out().my_version, PF_VERSION(1, 0, 0, 0, 1));
    EXPECT_EQ(host.global_setup_out().out_flags,
              PF_OutFlag_SEQUENCE_DATA_NEEDS_FLATTENING | PF_OutFlag_PIX_INDEPENDENT | PF_OutFlag_DEEP_COLOR_AWARE);
    EXPECT_EQ(host.global_setup_out().out_flags2, PF_OutFlag2_SUPPORTS_THREADED_RENDERING);
    // The trailing space in the needle keeps "cmd 1 " from matching commands whose numbers start
    // with 1.
    EXPECT_EQ(host.log().count("command", "cmd 1 "), 1u);
}

TEST(FakeHost, ApplicationIdReachesTheEffect)
{
    struct Case {
        application app;
        A_u_long id;
        const char* about;
    };
    // Each application sets the id given here and a different about text from the effect.
    for (const Case c : {Case{application::after_effects, 0x46585443u, "Inverter"},
                         Case{application::premiere_pro, 0x50724D72u, "Inverter in Premiere"}}) {
        fake_aex_host host(inverting_effect(), c.app);
        EXPECT_EQ(host.appl_id(), c.id);
        ASSERT_EQ(host.send(PF_Cmd_ABOUT), PF_Err_NONE);
        EXPECT_STREQ(host.last_out().return_msg, c.about);
        EXPECT_EQ(host.log().count("sprintf", c.about), 1u);
    }
    fake_aex_host other(inverting_effect());
    // An id set directly is kept as given; an id outside the known applications is not treated as
    // Premiere.
    other.set_appl_id(ae_fourcc("XXXX"));
    EXPECT_EQ(other.appl_id(), ae_fourcc("XXXX"));
    EXPECT_FALSE(other.is_premiere());
}

TEST(FakeHost, RecordsEveryCommandWithItsResult)
{
    fake_aex_host host(inverting_effect());
    EXPECT_EQ(host.send(200), PF_Err_NONE);
    EXPECT_EQ(host.log().count("command", "cmd 200 instance 0"), 1u);
    EXPECT_EQ(host.log().count("result", "cmd 200 instance 0 -> 0"), 1u);
    EXPECT_TRUE(host.log().violations().empty());
}

TEST(FakeHost, PlatformDataGivesTheMainWindowAndTheModule)
{
    fake_aex_host host(inverting_effect());
    void* window = nullptr;
    // The window value is only stored and compared, never used as a window.
    host.set_main_window(reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(host.get_platform_data(nullptr, PF_PlatData_MAIN_WND, &window), PF_Err_NONE);
    EXPECT_EQ(window, reinterpret_cast<void*>(0x1234));
    void* module = nullptr;
    EXPECT_EQ(host.get_platform_data(nullptr, PF_PlatData_RES_DLLINSTANCE, &module), PF_Err_NONE);
    EXPECT_EQ(module, host.module().instance_handle());
    EXPECT_NE(module, nullptr);
    // A selector outside the two handled ones is rejected.
    EXPECT_EQ(host.get_platform_data(nullptr, 99, &module), PF_Err_BAD_CALLBACK_PARAM);
}
