// The host object in this process: identity, language, the change queue,
// the colour services outside a dialog.
#include <gtest/gtest.h>

#include "aex_plugins/aex_globals.h"
#include "aex_plugins/aex_host_identity.h"
#include "aex_plugins/aex_host_interface.h"
#include "framework/image.h"
#include "framework/thread_language.h"
#include "tests/aex_plugins/aex_test_component.h"

using namespace zt1;

namespace {

// Builds a test component and a host object that holds it, then attaches the host back to the
// component, so each test starts with a fresh pair wired both ways.
struct rig {
    std::shared_ptr<aex_testing::aex_test_component> component = std::make_shared<aex_testing::aex_test_component>();
    std::shared_ptr<aex_host_interface> host = std::make_shared<aex_host_interface>(component);
    rig() { component->attach_host(host); }
};

}  // namespace

TEST(AexHostInterface, TellsWhoRunsTheEffect)
{
    rig r;
    EXPECT_EQ(r.host->get_vendor(), "Adobe");
    EXPECT_EQ(r.host->get_host_kind(), -1);
    // get_host_kind follows the global aex_host_kind: it gives -1 before the test sets it and 2
    // after.
    aex_host_kind = 2;
    EXPECT_EQ(r.host->get_host_kind(), 2);
    // This test program carries no version block: the defaults stay.
    EXPECT_EQ(r.host->get_name(), "aex_adapter_unit_tests");
    EXPECT_EQ(r.host->get_version(), (version_info{1, 0, 0, 0}));
    HWND window = nullptr;
    EXPECT_FALSE(r.host->get_parent_window(window));
    // get_parent_window fails until the global aex_main_window holds a handle, then copies that
    // handle into its out-parameter.
    aex_main_window = reinterpret_cast<HWND>(0x1234);
    EXPECT_TRUE(r.host->get_parent_window(window));
    EXPECT_EQ(window, reinterpret_cast<HWND>(0x1234));
}

TEST(AexHostInterface, HostNameFromTheExecutablePath)
{
    struct row {
        const char* path;
        const char* name;
    };
    // The name is the part after the last backslash or slash, with a trailing .exe removed in any
    // case ("AFTERFX.EXE" gives "AFTERFX") and a path without an extension kept whole. A bare file
    // name with no separator, an empty stem such as "\.exe" and an empty file name all fall back
    // to the default passed in.
    for (const row& r :
         {row{"C:\\Program Files\\Adobe\\After Effects\\Support Files\\AfterFX.exe", "AfterFX"},
          row{"D:\\Adobe\\AFTERFX.EXE", "AFTERFX"}, row{"C:\\Adobe\\Adobe Premiere Pro.exe", "Adobe Premiere Pro"},
          row{"/opt/adobe/aex_host", "aex_host"}, row{"AfterFX.exe", "Host"}, row{"C:\\Adobe\\.exe", "Host"},
          row{"C:\\Adobe\\", "Host"}})
        EXPECT_EQ(aex_host_name_from_path(r.path, "Host"), r.name) << r.path;
}

TEST(AexHostInterface, GermanLocalesGiveGerman)
{
    struct row {
        std::uint32_t lcid;
        std::int32_t language;
    };
    // Each row pairs a locale id with the expected language: the first three give 1, and the
    // others, zero included, give 0.
    for (const row& r : {row{0x0407, 1}, row{0x0C07, 1}, row{0x0807, 1}, row{0x0409, 0}, row{0x040C, 0}, row{0, 0}})
        EXPECT_EQ(language_of_locale(r.lcid), r.language) << std::hex << r.lcid;
}

TEST(AexHostInterface, ChangedParametersAreQueuedOnceEachSmallestFirst)
{
    rig r;
    r.component->tint->set_value({1.0f, 0.0f, 0.0f, 0.0f}, false);
    for (float v : {10.0f, 20.0f, 30.0f}) r.component->strength->set_value(v, false);
    r.component->steps->set_value(2, false);
    // A value from the host is not queued back to it.
    r.component->gain->set_value(5.0f, true);
    // An event for an id that no parameter has is still handed to the component's handler exactly
    // once.
    const auto handled_before = r.component->handled.size();
    r.host->post_event(host_event(event_value_changed, object_id("No Such Parameter")));
    EXPECT_EQ(r.component->handled.size(), handled_before + 1);

    // Pops come back in ascending index order, each index once even though strength was set three
    // times. Gain was set from the host, so it never enters the queue, and -1 marks the empty
    // queue.
    EXPECT_EQ(r.host->pop_changed_parameter(), 0);
    EXPECT_EQ(r.host->pop_changed_parameter(), 1);
    EXPECT_EQ(r.host->pop_changed_parameter(), 3);
    EXPECT_EQ(r.host->pop_changed_parameter(), -1);
}

TEST(AexHostInterface, EnabledBitsFollowTheParameters)
{
    rig r;
    // All six bits start true. After radius is disabled and its event is posted, bit 4 alone turns
    // false, so radius sits at position 4.
    EXPECT_EQ(r.host->enabled_bits(), std::vector<bool>(6, true));
    r.component->radius->set_enabled(false);
    r.host->post_event(host_event(event_enabled_changed, object_id(aex_testing::radius_name)));
    std::vector<bool> expected(6, true);
    expected[4] = false;
    EXPECT_EQ(r.host->enabled_bits(), expected);
}

TEST(AexHostInterface, NoColourServicesOutsideADialog)
{
    rig r;
    // Outside a dialog each colour call returns false and leaves its input as it was, which the
    // checks on c and on the first image byte confirm.
    EXPECT_FALSE(r.host->has_display_transform());
    argb_color c{1.0f, 0.3f, 0.2f, 0.1f};
    EXPECT_FALSE(r.host->display_to_working_color(c));
    EXPECT_EQ(c, (argb_color{1.0f, 0.3f, 0.2f, 0.1f}));
    image picture(2, 2, argb_8bit);
    picture.data[0] = 42;
    EXPECT_FALSE(r.host->convert_to_display(picture));
    EXPECT_EQ(picture.data[0], 42);
}
