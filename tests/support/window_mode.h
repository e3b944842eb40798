#pragma once
// Runs a window test twice: against the X server (skipped without DISPLAY)
// and headless (DISPLAY removed before the layer's first use).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/win32/window_test_hooks.h"

namespace zt1::test {

class window_mode : public ::testing::TestWithParam<bool> {
protected:
    // The window layer opens its X connection at first use and keeps it for
    // the process: in a program run whole, only the mode its first window
    // test met can run, and the other mode's cases skip (ctest runs every
    // case in a process of its own, where both run).
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display != nullptr) saved_display = display;
        if (GetParam()) {
            if (display == nullptr || display[0] == '\0') GTEST_SKIP() << "no X server";
            if (!zt1::win32::test::has_display() && !first_test_of_process())
                GTEST_SKIP() << "the window layer of this process started headless";
            ASSERT_TRUE(zt1::win32::test::has_display());
        } else {
            ::unsetenv("DISPLAY");
            if (zt1::win32::test::has_display() && !first_test_of_process())
                GTEST_SKIP() << "the window layer of this process is on the X server";
            ASSERT_FALSE(zt1::win32::test::has_display());
        }
    }
    // After the derived fixture's own tear-down.
    ~window_mode() override
    {
        if (!saved_display.empty()) ::setenv("DISPLAY", saved_display.c_str(), 1);
    }

private:
    static bool first_test_of_process()
    {
        const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
        return all.successful_test_count() + all.failed_test_count() + all.skipped_test_count() == 0;
    }
    std::string saved_display;
};

// A test that only means something on an X server (skipped without one).
class display_only : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!zt1::win32::test::has_display()) GTEST_SKIP() << "no X server";
    }
};

inline std::string mode_name(const ::testing::TestParamInfo<bool>& info) { return info.param ? "x11" : "headless"; }

}  // namespace zt1::test

#define LUMIVEX_WINDOW_MODES(suite) \
    INSTANTIATE_TEST_SUITE_P(modes, suite, ::testing::Values(true, false), zt1::test::mode_name)
