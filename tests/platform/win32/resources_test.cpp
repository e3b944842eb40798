/*
 * Tests resources built into the program. FindResourceA looks them up by name in any case, and
 * LoadResource with LockResource gives their bytes. A null module handle and this_module() name
 * the same table. Any other module handle finds nothing until a table is registered for it. The
 * tests cover a missing resource, an empty one, an icon and a 4 MiB file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/module.h"
#include "platform/win32/module_resources.h"
#include "platform/win32/window_api.h"

namespace {

// Returns "<missing>" on a failed lookup, so the failure shows as an unequal string and no null
// pointer is read.
std::string bytes_of(const char* name)
{
    HRSRC found = FindResourceA(nullptr, name, RT_RCDATA);
    if (found == nullptr) return "<missing>";
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    return std::string(data, SizeofResource(nullptr, found));
}

TEST(module_resources, are_found_by_name_in_any_case)
{
    EXPECT_EQ(bytes_of("MixedCase.Txt"), "Mixed case name");
    EXPECT_EQ(bytes_of("MIXEDCASE.TXT"), "Mixed case name");
    EXPECT_EQ(bytes_of("mixedcase.txt"), "Mixed case name");
    // The module's own handle names the same table.
    EXPECT_NE(FindResourceA(zt1::win32::this_module(), "mixedcase.txt", RT_RCDATA), nullptr);
}

TEST(module_resources, missing_and_empty_resources)
{
    EXPECT_EQ(FindResourceA(nullptr, "nothing.png", RT_RCDATA), nullptr);
    // A missing name also sets the last error that GetLastError reports.
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    HRSRC empty = FindResourceA(nullptr, "empty.bin", RT_RCDATA);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SizeofResource(nullptr, empty), 0u);
    // Another module's handle has no table unless one is registered for it.
    auto other = reinterpret_cast<HMODULE>(0x1000);
    // This handle has no table registered for it, so even a name that exists under the null handle
    // is not found.
    EXPECT_EQ(FindResourceA(other, "empty.bin", RT_RCDATA), nullptr);
    static const unsigned char data[] = {'x'};
    // These are static so the registered table's storage outlives the test.
    static const lumivex_resource entries[] = {{"Other.bin", data, 1}};
    static const lumivex_resource_table table{entries, 1};
    zt1::win32::register_module_resources(other, &table);
    EXPECT_NE(FindResourceA(other, "other.BIN", RT_RCDATA), nullptr);
}

TEST(module_resources, the_shipped_icon_and_a_large_file_embed_whole)
{
    const std::string icon = bytes_of("zt_icon.ico");
    ASSERT_GE(icon.size(), 6u);
    // An icon file starts with a zero reserved word and then type 1, both little-endian.
    EXPECT_EQ(icon.substr(0, 4), std::string("\0\0\1\0", 4));  // an icon directory
    const std::string large = bytes_of("large.bin");
    ASSERT_EQ(large.size(), 4u * 1024 * 1024);
    for (std::size_t i = 0; i < large.size(); i += 65536) {
        // Every 64 KiB block starts with a letter and a dot. The letter cycles A to Z, so block 27
        // starts with 'B' (27 % 26 = 1).
        EXPECT_EQ(large[i], static_cast<char>('A' + (i / 65536) % 26)) << i;
        EXPECT_EQ(large[i + 1], '.');
    }
    // LoadIconA also ignores case, and returns null for a name that is not there.
    EXPECT_NE(LoadIconA(nullptr, "ZT_ICON.ICO"), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, "other.ico"), nullptr);
}

}  // namespace
