/*
 * Drives the Windows utility object on a non-Windows build through fakes and test hooks. The fakes
 * cover message boxes, shell opening, folders, data-folder lookup, DPI scaling, monitors,
 * resources and main-thread detection. The fixture points the registry folder at a temporary
 * folder for each test. It clears any message-box presenter afterwards, so tests that install one
 * cannot affect later tests. Each test gets a fresh utility object, and the thread test depends on
 * that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/cutils_win32.h"
#include "framework/module_instance.h"
#include "platform/win32/windows.h"
#include "tests/support/scoped_temp_folder.h"

namespace {

using zt1::cutils_win32;
using zt1::win32::message_box_request;

class utils_platform : public ::testing::Test {
protected:
    // setenv with overwrite 1 replaces any value left from an earlier test, so registry writes
    // land in this test's own folder.
    void SetUp() override { ::setenv("LUMIVEX_REGISTRY_DIR", folder.path().c_str(), 1); }
    // An empty presenter restores the behaviour with no presenter, which a later test relies on.
    void TearDown() override { zt1::win32::set_message_box_presenter({}); }

    zt1::test::scoped_temp_folder folder;
    // The appdata test shows that the first name is the folder created under the data folder.
    cutils_win32 utils{"Zentaro", "Test product"};
};

TEST_F(utils_platform, message_boxes_show_their_labels_and_answer_for_the_first_button)
{
    std::vector<message_box_request> shown;
    std::vector<int> answers{IDYES, IDNO, IDOK};
    // The presenter stands in for the real box: it records each request and returns the queued
    // answers in order.
    zt1::win32::set_message_box_presenter([&](const message_box_request& r) {
        shown.push_back(r);
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    // A two-button question returns true for IDYES, which is the answer for its first button.
    EXPECT_TRUE(utils.message_box(nullptr, "Lumivex", "Delete?", "Delete", "Keep"));
    // A second box with longer labels shows them whole.
    EXPECT_FALSE(utils.message_box_ok(nullptr, "Lumivex", "Overwrite the preset?", "Abbrechen und zurück"));
    // With an empty cancel label only an OK button is shown, the warning icon is used, and IDOK
    // gives true.
    EXPECT_TRUE(utils.message_box_ok(nullptr, "About", "Lumivex 1.1", ""));
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(shown[0].buttons.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Lumivex");
    EXPECT_EQ(shown[0].text, "Delete?");
    EXPECT_EQ(shown[0].buttons[0].label, "Delete");
    EXPECT_EQ(shown[0].buttons[1].label, "Keep");
    EXPECT_EQ(shown[1].buttons[0].label, "OK");
    EXPECT_EQ(shown[1].buttons[1].label, "Abbrechen und zurück");
    ASSERT_EQ(shown[2].buttons.size(), 1u);
    EXPECT_EQ(shown[2].buttons[0].label, "OK");
    EXPECT_EQ(shown[2].type, MB_ICONWARNING);
    // Relabelling the buttons installs a hook per box, and no hook may outlive its box.
    EXPECT_EQ(zt1::win32::live_hook_count(), 0);
}

TEST_F(utils_platform, a_question_that_cannot_be_shown_is_not_agreed_to)
{
    int calls = 0;
    // A return of 0 from the presenter means the box could not be shown. A question then returns
    // false, while a notice with an empty cancel label still returns true.
    zt1::win32::set_message_box_presenter([&](const message_box_request&) {
        ++calls;
        return 0;  // could not show
    });
    EXPECT_FALSE(utils.message_box_ok(nullptr, "Lumivex", "Delete?", "Cancel"));
    EXPECT_TRUE(utils.message_box_ok(nullptr, "Lumivex", "Done.", ""));
    // Texts that are no UTF-8 cannot be shown either.
    EXPECT_FALSE(utils.message_box(nullptr, "Lumivex", "\xff\xfe", "Yes", "No"));
    EXPECT_TRUE(utils.message_box_ok(nullptr, "Lumivex", "\xff\xfe", ""));
    // Only the first two boxes reach the presenter; the boxes whose text is not UTF-8 fail before
    // they are shown.
    EXPECT_EQ(calls, 2);
    // No hook is left to relabel the next box.
    EXPECT_EQ(zt1::win32::live_hook_count(), 0);
    std::string label;
    zt1::win32::set_message_box_presenter([&](const message_box_request& r) {
        label = r.buttons[0].label;
        return IDNO;
    });
    // A plain box shown afterwards keeps its default "Yes" label, which shows that no earlier
    // relabelling is still active.
    MessageBoxW(nullptr, u"t", u"c", MB_YESNO);
    EXPECT_EQ(label, "Yes");
}

TEST_F(utils_platform, without_a_presenter_questions_get_the_safe_answer)
{
    // With no presenter the box is written to debug output as text, with its buttons in brackets.
    // The question gets false and the notice gets true.
    zt1::win32::debug_output_capture capture;
    EXPECT_FALSE(utils.message_box_ok(nullptr, "Lumivex", "Overwrite?", "Cancel"));
    EXPECT_TRUE(utils.message_box_ok(nullptr, "Lumivex", "Saved.", ""));
    EXPECT_NE(capture.text().find("[OK | Cancel]"), std::string::npos);
}

TEST_F(utils_platform, open_url_hands_only_fitting_addresses_to_the_shell)
{
    // In record-only mode, addresses are added to a list instead of being launched.
    zt1::win32::test::set_shell_record_only(true);
    // The record is the process's: only what this test adds counts.
    const std::size_t before = zt1::win32::test::recorded_shell_opens().size();
    const std::string base = "https://example.com/";
    utils.open_url("");
    // The base plus padding is exactly 1023 characters, the longest address that passes. The empty
    // address, the 1024-character one and the file-scheme one are all refused.
    utils.open_url(base + std::string(1023 - base.size(), 'a'));  // 1023 characters: fits
    utils.open_url(base + std::string(1024 - base.size(), 'b'));  // 1024: too long
    utils.open_url("file:///etc/passwd");
    const auto opened = zt1::win32::test::recorded_shell_opens();
    zt1::win32::test::set_shell_record_only(false);
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened[before].size(), 1023u);
}

TEST_F(utils_platform, create_directory_makes_exactly_one_new_level)
{
    // create_directory succeeds only when it makes a new folder under an existing parent. An empty
    // path, an existing folder, a missing parent and a 260-character name all give false.
    EXPECT_FALSE(utils.create_directory(""));
    EXPECT_TRUE(utils.create_directory(folder / "one"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "one"));
    EXPECT_FALSE(utils.create_directory(folder / "one"));            // exists
    EXPECT_FALSE(utils.create_directory(folder / "missing/child"));  // no parent
    EXPECT_FALSE(utils.create_directory(folder / std::string(260, 'x')));
    EXPECT_EQ(utils.get_path_separator(), "/");
}

// A non-empty APPDATA wins. An empty one falls back to XDG_DATA_HOME, and a relative XDG value is
// skipped in favour of HOME/.local/share. With no usable absolute HOME the result is empty.
TEST_F(utils_platform, appdata_folder_falls_back_to_the_xdg_data_folder)
{
    struct {
        const char* appdata;
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {"APPDATA", "XDG", "HOME", "APPDATA/Zentaro"},
        {"", "XDG", "HOME", "XDG/Zentaro"},
        {nullptr, "relative/xdg", "HOME", "HOME/.local/share/Zentaro"},
        {nullptr, nullptr, "HOME", "HOME/.local/share/Zentaro"},
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "relative-home", ""},
    };
    // Absolute values are placed inside the temporary folder. Relative and empty values stay as
    // written, so the helper still sees them as relative or empty.
    auto place = [&](const char* value) -> std::string {
        if (value == nullptr) return {};
        const std::string v(value);
        return v == "relative/xdg" || v == "relative-home" || v.empty() ? v : folder / v;
    };
    for (const auto& c : cases) {
        auto set = [&](const char* name, const char* value) {
            // A null value unsets the variable, so nothing from the real environment takes part.
            value ? ::setenv(name, place(value).c_str(), 1) : ::unsetenv(name);
        };
        set("APPDATA", c.appdata);
        // APPDATA names an existing folder on Windows; only its child is made.
        if (c.appdata != nullptr && c.appdata[0] != '\0') std::filesystem::create_directories(place(c.appdata));
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        const std::string expected = c.expected.empty() ? "" : folder / c.expected;
        const std::string result = utils.get_appdata_folder();
        EXPECT_EQ(result, expected);
        if (!expected.empty()) {
            EXPECT_TRUE(std::filesystem::is_directory(expected)) << expected;
            // A second call on a folder that now exists returns the same path rather than failing.
            EXPECT_EQ(utils.get_appdata_folder(), expected);  // already there: still given
        }
    }
}

TEST_F(utils_platform, list_folder_gives_dot_entries_folders_and_files)
{
    std::ofstream(folder / "theme.lvx") << "x";
    // The stale entries must disappear, which shows that list_folder replaces the vectors'
    // contents.
    std::vector<std::string> folders{"stale"}, files{"stale"};
    ASSERT_TRUE(utils.list_folder(folder.path(), &folders, &files, false));
    // The order of the entries is not fixed, so the list is sorted before it is compared. The "."
    // and ".." entries are reported as folders.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{".", ".."}));
    EXPECT_EQ(files, std::vector<std::string>{"theme.lvx"});

    std::filesystem::create_directory(folder / "sub");
    // With the last argument true, each entry is joined to the listed folder. A null list is
    // skipped, but passing both as null gives false.
    ASSERT_TRUE(utils.list_folder(folder.path(), &folders, nullptr, true));
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{folder / ".", folder / "..", folder / "sub"}));
    ASSERT_TRUE(utils.list_folder(folder.path(), nullptr, &files, true));
    EXPECT_EQ(files, std::vector<std::string>{folder / "theme.lvx"});

    EXPECT_FALSE(utils.list_folder("", &folders, &files, false));
    EXPECT_FALSE(utils.list_folder(folder.path(), nullptr, nullptr, false));
    EXPECT_FALSE(utils.list_folder(folder / "missing", &folders, &files, false));
}

TEST(utils_ui_scale, follows_the_dpi_table)
{
    struct {
        int dpi;
        double scale;
    } cases[] = {{96, 1.0},  {100, 1.25}, {120, 1.25}, {144, 1.5}, {168, 2.0},
                 {192, 2.0}, {200, 2.0},  {216, 2.25}, {240, 2.5}};
    for (const auto& c : cases) {
        EXPECT_EQ(zt1::ui_scale_for_dpi(c.dpi, c.dpi), c.scale) << c.dpi;
        zt1::win32::set_fake_dpi(c.dpi, c.dpi);
        // The object reads the fake DPI when get_ui_scale runs, so each row is also checked
        // through a fresh object.
        EXPECT_EQ(cutils_win32("Zentaro", "Test").get_ui_scale(), c.scale) << c.dpi;
    }
    // The two axes average to 120, which maps to 1.25.
    EXPECT_EQ(zt1::ui_scale_for_dpi(96, 144), 1.25);  // the mean of both axes
    zt1::win32::set_dpi_aware(false);
    // When the process is not DPI-aware the scale is 1.0, whatever DPI is faked.
    EXPECT_EQ(cutils_win32("Zentaro", "Test").get_ui_scale(), 1.0);
}

TEST_F(utils_platform, screen_size_is_that_of_the_window_monitor)
{
    // Two fake monitors are set up: a primary at 1920x1080 and a second one from x=1920 that is
    // 2560x1440.
    zt1::win32::set_fake_monitors({{RECT{0, 0, 1920, 1080}, RECT{}}, {RECT{1920, 0, 4480, 1440}, RECT{}}});
    int width = 0, height = 0;
    // With no window the primary monitor is used.
    utils.get_screen_size(nullptr, width, height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "screen_probe";
    RegisterClassA(&wc);
    // The window starts at x=2000, which is inside the second monitor, so its size is reported.
    HWND on_second =
        CreateWindowExA(0, "screen_probe", "", WS_POPUP, 2000, 100, 300, 200, nullptr, nullptr, nullptr, nullptr);
    utils.get_screen_size(on_second, width, height);
    EXPECT_EQ(width, 2560);
    EXPECT_EQ(height, 1440);
    HWND nowhere =
        CreateWindowExA(0, "screen_probe", "", WS_POPUP, -5000, -5000, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // A window on no monitor falls back to the primary monitor.
    utils.get_screen_size(nowhere, width, height);
    EXPECT_EQ(width, 1920);
    DestroyWindow(on_second);
    DestroyWindow(nowhere);
}

TEST_F(utils_platform, resources_load_from_the_module)
{
    // The test binary is made the module, so the icon is found among its own resources.
    zt1::module_instance = zt1::win32::this_module();
    std::vector<std::uint8_t> bytes{1, 2};
    EXPECT_TRUE(utils.load_resource("zt_icon.ico", bytes));
    EXPECT_GT(bytes.size(), 6u);
    EXPECT_FALSE(utils.load_resource("missing.png", bytes));
    // A failed load leaves the vector empty rather than keeping the earlier two bytes.
    EXPECT_TRUE(bytes.empty());
}

TEST_F(utils_platform, the_first_caller_thread_is_the_main_thread)
{
    bool other = true;
    // The first call to is_main_thread fixes the main thread. Here that call comes from a spawned
    // thread, so the test thread counts as another thread afterwards.
    std::thread([&] { other = utils.is_main_thread(); }).join();  // first call: this one
    EXPECT_TRUE(other);
    EXPECT_FALSE(utils.is_main_thread());
}

}  // namespace
