/*
 * Loads two probe modules into one process and checks what their load-time code leaves behind.
 * Before the first load, the registry is redirected into a temporary folder through an environment
 * variable, and DISPLAY is unset. Each module must report a window class name of zt_window
 * followed by its own module handle as 16 uppercase hex digits. That makes the two names differ.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "platform/win32/module.h"
#include "platform/win32/registry.h"
#include "tests/support/scoped_temp_folder.h"

namespace {

using probe_function = const char* (*)();

TEST(plugin_module, loading_creates_the_keys_and_each_module_has_its_own_class)
{
    zt1::test::scoped_temp_folder folder;
    ::setenv("LUMIVEX_REGISTRY_DIR", folder.path().c_str(), 1);
    ::unsetenv("DISPLAY");
    void* first = ::dlopen(LUMIVEX_PROBE_A, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(first, nullptr) << ::dlerror();
    // Loading alone, before any probe call, must already have created both keys under the current
    // user.
    for (const char* path : {"SOFTWARE\\Zentaro\\OrganizationDefaults", "SOFTWARE\\Zentaro\\Lumivex Plugin - OFX"}) {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key), ERROR_SUCCESS) << path;
        RegCloseKey(key);
    }
    void* second = ::dlopen(LUMIVEX_PROBE_B, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(second, nullptr) << ::dlerror();
    auto name_a = reinterpret_cast<probe_function>(::dlsym(first, "probe_window_class_name"));
    auto name_b = reinterpret_cast<probe_function>(::dlsym(second, "probe_window_class_name"));
    ASSERT_NE(name_a, nullptr);
    ASSERT_NE(name_b, nullptr);
    const std::string a = name_a(), b = name_b();
    EXPECT_NE(a, b);
    EXPECT_EQ(a, fmt::format("zt_window{:016X}",
                             reinterpret_cast<std::uintptr_t>(zt1::win32::module_of(reinterpret_cast<void*>(name_a)))));
    EXPECT_EQ(b, fmt::format("zt_window{:016X}",
                             reinterpret_cast<std::uintptr_t>(zt1::win32::module_of(reinterpret_cast<void*>(name_b)))));
    ::dlclose(second);
    ::dlclose(first);
}

}  // namespace
