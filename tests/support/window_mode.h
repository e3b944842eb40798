#pragma once
// Runs a window test twice: against the X server (skipped without DISPLAY)
// and headless (DISPLAY removed before the layer's first use).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win32/window_test_hooks.h"

namespace zt1::test {

class window_mode : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            const char* display = std::getenv("DISPLAY");
            if (display == nullptr || display[0] == '\0') GTEST_SKIP() << "no X server";
            ASSERT_TRUE(zt1::win32::test::has_display());
        } else {
            ::unsetenv("DISPLAY");
            ASSERT_FALSE(zt1::win32::test::has_display());
        }
    }
};

// A test that only means something on an X server (skipped without one).
class display_only : public ::testing::Test {
protected:
    void SetUp() override {
        if (!zt1::win32::test::has_display()) GTEST_SKIP() << "no X server";
    }
};

inline std::string mode_name(const ::testing::TestParamInfo<bool>& info) { return info.param ? "x11" : "headless"; }

}  // namespace zt1::test

#define LUMIVEX_WINDOW_MODES(suite) \
    INSTANTIATE_TEST_SUITE_P(modes, suite, ::testing::Values(true, false), zt1::test::mode_name)
