/*
 * Tests ShellExecuteW in a record-only mode, where an address that is served is added to a list
 * for the whole process instead of being launched. Only the "open" verb is served, and the test
 * serves only http and https addresses with something after the scheme and no newline. A served
 * call returns more than 32, as ShellExecute does on Windows.
 */
#include <gtest/gtest.h>

#include "platform/win32/shell.h"

namespace {

TEST(shell, only_http_and_https_addresses_are_opened)
{
    // In this mode nothing is launched.
    zt1::win32::test::set_shell_record_only(true);
    // The record is the process's: only what this test adds counts.
    const std::size_t before = zt1::win32::test::recorded_shell_opens().size();
    struct {
        const char16_t* address;
        bool served;
    } cases[] = {{u"https://example.com/tutorials", true},
                 {u"HTTP://example.com", true},
                 {u"file:///etc/passwd", false},
                 {u"javascript:alert(1)", false},
                 {u"--help", false},
                 {u"https://", false},
                 {u"https://example.com/\nrm -rf", false},
                 {u"", false}};
    for (const auto& c : cases) {
        const auto result =
            reinterpret_cast<std::uintptr_t>(ShellExecuteW(nullptr, u"open", c.address, nullptr, nullptr, 1));
        EXPECT_EQ(result > 32, c.served);
    }
    EXPECT_EQ(
        reinterpret_cast<std::uintptr_t>(ShellExecuteW(nullptr, u"print", u"https://example.com", nullptr, nullptr, 1)),
        2u);
    const auto opened = zt1::win32::test::recorded_shell_opens();
    // Only the two served addresses were added, in the order they were opened.
    ASSERT_EQ(opened.size(), before + 2);
    EXPECT_EQ(opened[before], "https://example.com/tutorials");
    EXPECT_EQ(opened[before + 1], "HTTP://example.com");
}

}  // namespace
