/*
 * Tests GetCurrentThreadId, which gives a different id on each thread, never 0 or 0xFFFFFFFF. Also
 * tests GetThreadLocale, which takes its value from LC_ALL, then LC_MESSAGES, then LANG, or from
 * an override set for one thread.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/win32/threads.h"

namespace {

TEST(threads, ids_differ_per_thread_and_are_never_the_invalid_id)
{
    const DWORD mine = GetCurrentThreadId();
    DWORD other = 0;
    // The id is read on another thread, which is joined before the comparison.
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(mine, other);
    for (DWORD id : {mine, other}) {
        EXPECT_NE(id, 0u);
        EXPECT_NE(id, 0xFFFFFFFFu);
    }
}

TEST(threads, the_locale_comes_from_the_environment_in_posix_order)
{
    struct {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        LCID expected;
    } cases[] = {{nullptr, nullptr, "de_DE.UTF-8", 0x0407}, {nullptr, "de_AT.UTF-8", "en_US.UTF-8", 0x0C07},
                 {"fr_FR", "de_DE", "de_DE", 0x040C},       {"", "", "de_CH.UTF-8", 0x0807},
                 {nullptr, nullptr, "C", 0x0409},           {nullptr, nullptr, nullptr, 0x0409},
                 {nullptr, nullptr, "en_GB.UTF-8", 0x0809}};
    for (const auto& c : cases) {
        // A null value unsets the variable, so nothing from the previous case carries over.
        auto set = [](const char* name, const char* value) { value ? ::setenv(name, value, 1) : ::unsetenv(name); };
        set("LC_ALL", c.lc_all);
        set("LC_MESSAGES", c.lc_messages);
        set("LANG", c.lang);
        EXPECT_EQ(GetThreadLocale(), c.expected) << (c.lang ? c.lang : "-");
    }
    // LANGIDFROMLCID keeps the low 16 bits and PRIMARYLANGID the low 10: 0x0C07 & 0x3FF is 7.
    EXPECT_EQ(PRIMARYLANGID(LANGIDFROMLCID(0x0C07)), 7);
}

TEST(threads, a_thread_may_override_its_locale)
{
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    // The override holds only for this thread. The other thread still reads en_US from the
    // environment and gets 0x0409, and setting 0 removes the override.
    zt1::win32::set_thread_locale_override(0x0407);
    EXPECT_EQ(GetThreadLocale(), 0x0407u);
    LCID other = 0;
    std::thread([&] { other = GetThreadLocale(); }).join();
    EXPECT_EQ(other, 0x0409u);
    zt1::win32::set_thread_locale_override(0);
    EXPECT_EQ(GetThreadLocale(), 0x0409u);
}

}  // namespace
