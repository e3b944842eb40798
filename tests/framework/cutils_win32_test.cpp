/*
 * Tests a settings helper that keeps named values under two registry keys below HKEY_CURRENT_USER:
 * one for product values and one for vendor values. Each test builds the helper from a vendor and
 * product name, then checks round trips, that the two keys stay apart, that empty names are
 * refused, and the exact debug text written for wrong types and failed writes. Failures are forced
 * with a test hook that makes coming registry writes fail with a chosen error code. Each
 * debug_output_capture is created after the setup writes, so it holds only the text from the calls
 * under test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/cutils_win32.h"
#include <functional>
#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tests/support/scoped_temp_folder.h"

namespace {

using zt1::cutils_win32;
using zt1::win32::debug_output_capture;

class utils_settings : public ::testing::Test {
protected:
    // The fixture's temporary folder is built before SetUp runs, so its path is ready here; the
    // last setenv argument, 1, replaces any value the variable already had.
    void SetUp() override { ::setenv("LUMIVEX_REGISTRY_DIR", folder.path().c_str(), 1); }

    // As a fixture member, the folder lives for the whole test and goes away with the fixture.
    zt1::test::scoped_temp_folder folder;
};

TEST_F(utils_settings, the_two_keys_are_created_under_the_current_user)
{
    // Only the constructor runs before the keys are opened, so creating both keys must be its own
    // work.
    cutils_win32 utils("Zentaro", "Lumivex Plugin - OFX");
    for (const char* path : {"SOFTWARE\\Zentaro\\OrganizationDefaults", "SOFTWARE\\Zentaro\\Lumivex Plugin - OFX"}) {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key), ERROR_SUCCESS) << path;
        RegCloseKey(key);
    }
}

// Tests the product setters against their getters and the vendor setters against theirs, then
// checks that each name is found only through the kind of setter that wrote it.
TEST_F(utils_settings, values_round_trip_in_their_own_key)
{
    cutils_win32 utils("Zentaro", "Test product");
    // Zeros at both ends show that binary values keep leading and trailing zero bytes: all five
    // bytes must come back.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 3, 0};
    EXPECT_TRUE(utils.set_binary("state", bytes));
    EXPECT_TRUE(utils.set_string("theme", "Warm"));
    EXPECT_TRUE(utils.set_vendor_binary("blob", {9}));
    EXPECT_TRUE(utils.set_vendor_string("user", "anna"));
    EXPECT_TRUE(utils.set_vendor_uint32("count", 0x01020304));

    std::vector<std::uint8_t> read_bytes;
    std::string text;
    std::uint32_t number = 0;
    // The value was written as "state" and is read back as "STATE", so value names are matched
    // without regard to case, as registry value names are.
    EXPECT_TRUE(utils.get_binary("STATE", read_bytes));
    EXPECT_EQ(read_bytes, bytes);
    // The stored terminator does not come back: a round trip keeps the text.
    EXPECT_TRUE(utils.get_string("theme", text));
    EXPECT_EQ(text, "Warm");
    // Writing back the text that was just read, and reading it again, must still give "Warm", so
    // neither direction adds or drops a character.
    EXPECT_TRUE(utils.set_string("theme", text));
    EXPECT_TRUE(utils.get_string("theme", text));
    EXPECT_EQ(text, "Warm");
    EXPECT_TRUE(utils.get_vendor_binary("blob", read_bytes));
    EXPECT_EQ(read_bytes, std::vector<std::uint8_t>{9});
    EXPECT_TRUE(utils.get_vendor_string("user", text));
    EXPECT_EQ(text, "anna");
    EXPECT_TRUE(utils.get_vendor_uint32("count", number));
    EXPECT_EQ(number, 0x01020304u);
    // Product and vendor values live apart.
    EXPECT_FALSE(utils.get_string("user", text));
    EXPECT_FALSE(utils.get_vendor_binary("state", read_bytes));

    // A deleted value is gone: the next get of the same name fails.
    EXPECT_TRUE(utils.delete_value("theme"));
    EXPECT_FALSE(utils.get_string("theme", text));
    EXPECT_TRUE(utils.delete_vendor_value("count"));
    EXPECT_FALSE(utils.get_vendor_uint32("count", number));

    // An empty stored value of the right type reads as empty.
    EXPECT_TRUE(utils.set_binary("nothing", {}));
    // The vector is filled with one byte first, so the check below proves the read clears it
    // rather than leaving it as it was.
    read_bytes = {1};
    EXPECT_TRUE(utils.get_binary("nothing", read_bytes));
    EXPECT_TRUE(read_bytes.empty());
}

// Every setter, getter and delete is called once with an empty name.
TEST_F(utils_settings, empty_names_fail_without_touching_the_registry)
{
    cutils_win32 utils("Zentaro", "Test product");
    debug_output_capture capture;
    std::vector<std::uint8_t> bytes{1};
    std::string text = "keep";
    std::uint32_t number = 7;
    EXPECT_FALSE(utils.set_binary("", bytes));
    EXPECT_FALSE(utils.get_binary("", bytes));
    // An empty name still empties the byte vector, while number keeps its 7 (checked below).
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(utils.delete_value(""));
    EXPECT_FALSE(utils.set_string("", "x"));
    EXPECT_FALSE(utils.get_string("", text));
    EXPECT_FALSE(utils.set_vendor_binary("", {1}));
    EXPECT_FALSE(utils.get_vendor_binary("", bytes));
    EXPECT_FALSE(utils.delete_vendor_value(""));
    EXPECT_FALSE(utils.set_vendor_uint32("", 1));
    EXPECT_FALSE(utils.get_vendor_uint32("", number));
    EXPECT_FALSE(utils.set_vendor_string("", "x"));
    EXPECT_FALSE(utils.get_vendor_string("", text));
    EXPECT_EQ(number, 7u);
    // Refusing an empty name writes no debug text at all.
    EXPECT_EQ(capture.text(), "");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Zentaro\\Test product", 0, KEY_READ, &key), ERROR_SUCCESS);
    // Starts at 1, so the check can only pass if RegQueryInfoKeyA writes a count of 0 values into
    // it.
    DWORD values = 1;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    EXPECT_EQ(values, 0u);
    RegCloseKey(key);
}

// Reading a value through a getter of the wrong type must write one report line. Each failed write
// must write the system message for its error code.
TEST_F(utils_settings, wrong_types_and_failed_writes_write_their_debug_texts)
{
    cutils_win32 utils("Zentaro", "Test product");
    ASSERT_TRUE(utils.set_string("name", "abc"));
    ASSERT_TRUE(utils.set_vendor_binary("eight", {1, 2, 3, 4, 5, 6, 7, 8}));
    debug_output_capture capture;
    std::vector<std::uint8_t> bytes;
    std::string text;
    std::uint32_t number = 5;
    EXPECT_FALSE(utils.get_binary("name", bytes));
    EXPECT_FALSE(utils.get_vendor_string("eight", text));
    // Each report gives the name, the stored registry type and the size in bytes. "abc" is stored
    // as REG_SZ (1) in 4 bytes, counting its terminator. The eight bytes are stored as REG_BINARY
    // (3).
    EXPECT_EQ(capture.text(),
              "wrong type or empty value for name, type=1, size=4.\n"
              "wrong type or empty value for eight, type=3, size=8.\n");
    capture.clear();
    // A missing value is no error worth a report.
    EXPECT_FALSE(utils.get_string("missing", text));
    // Only a 4-byte value is a uint32; out stays as it was.
    EXPECT_FALSE(utils.get_vendor_uint32("eight", number));
    EXPECT_EQ(number, 5u);
    EXPECT_EQ(capture.text(), "");

    // Pairs each kind of write with its exact report. Texts taken from the system message end in
    // "\r\n", as FormatMessage texts do.
    struct {
        std::function<bool()> write;
        const char* report;
    } writes[] = {
        {[&] { return utils.set_binary("b", {1}); }, "set bytes key b failed: Access is denied.\r\n"},
        {[&] { return utils.set_vendor_binary("vb", {1}); }, "set bytes key vb failed: Access is denied.\r\n"},
        {[&] { return utils.set_string("s", "x"); }, "set string key s failed: Access is denied.\r\n"},
        {[&] { return utils.set_vendor_string("vs", "x"); }, "set string key vs failed: Access is denied.\r\n"},
        {[&] { return utils.set_vendor_uint32("u", 1); }, "set vendor uint32 key u failed: Access is denied.\r\n"},
        {[&] { return utils.delete_value("name"); }, "delete value name failed: Access is denied.\r\n"},
        {[&] { return utils.delete_vendor_value("eight"); }, "delete value eight failed: Access is denied.\r\n"},
    };
    // The hook is armed again before each entry, and the capture is cleared, so each report is
    // compared on its own.
    for (const auto& w : writes) {
        capture.clear();
        zt1::win32::test::fail_registry_writes(ERROR_ACCESS_DENIED);
        EXPECT_FALSE(w.write());
        EXPECT_EQ(capture.text(), w.report);
    }
    // An error number the system has no text for.
    capture.clear();
    // An error code with no system text: the report shows the code in hex, followed by
    // FormatMessage's own failure code, and ends in "\n" rather than "\r\n".
    zt1::win32::test::fail_registry_writes(0xE0001234);
    EXPECT_FALSE(utils.set_string("s", "x"));
    EXPECT_EQ(capture.text(), "set string key s failed: error=0xe0001234. FormatMessage failed with 317.\n");
}

// Both key creations fail in the constructor. Reads against the missing keys then fail silently,
// while writes fail with a report.
TEST_F(utils_settings, without_keys_reads_are_silent_and_writes_reported)
{
    // Creating both keys fails at construction.
    zt1::win32::test::fail_registry_writes(ERROR_ACCESS_DENIED, 2);
    cutils_win32 utils("Zentaro", "Test product");
    debug_output_capture capture;
    std::string text;
    std::uint32_t number = 0;
    EXPECT_FALSE(utils.get_string("x", text));
    EXPECT_FALSE(utils.get_vendor_uint32("x", number));
    EXPECT_EQ(capture.text(), "");
    // Writes go to a key that was never opened, so the system reports an invalid handle for each.
    EXPECT_FALSE(utils.set_string("x", "y"));
    EXPECT_FALSE(utils.set_vendor_uint32("n", 1));
    EXPECT_EQ(capture.text(),
              "set string key x failed: The handle is invalid.\r\n"
              "set vendor uint32 key n failed: The handle is invalid.\r\n");
}

}  // namespace
