/*
 * Tests a registry that keeps its keys in the folder named by an environment variable. Each test
 * points that variable at its own fresh temporary folder, so no test sees another's keys. The
 * tests check that values keep their type and bytes, that key and value names ignore case, and
 * that too-small buffers report the size they need without being written. They also check Windows
 * error codes for missing items and bad handles, key enumeration and deletion, the terminator
 * RegGetValueW adds, an injected write failure, and forked processes sharing one key.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/registry.h"
#include "tests/support/scoped_temp_folder.h"

namespace {

class registry : public ::testing::Test {
protected:
    // Runs before any registry call, and the 1 overwrites the folder set by an earlier test.
    void SetUp() override { ::setenv("LUMIVEX_REGISTRY_DIR", folder.path().c_str(), 1); }

    HKEY create(const char* path)
    {
        HKEY key = nullptr;
        // Creates every missing part of the path. A failure is recorded, not fatal, and the helper
        // returns a null key.
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }

    zt1::test::scoped_temp_folder folder;
};

TEST_F(registry, values_round_trip_with_their_types_and_names_ignore_case)
{
    HKEY key = create("SOFTWARE\\Zentaro\\Test");
    const char text[] = "hello";
    const BYTE bytes[] = {0, 1, 2, 255};
    const DWORD number = 0xDEADBEEF;
    // Size 6 covers "hello" and its terminator, and that is the size the query reports back.
    ASSERT_EQ(RegSetValueExA(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 6), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "Bytes", 0, REG_BINARY, bytes, 4), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    RegCloseKey(key);

    HKEY again = nullptr;
    // The path is given in different case from the one created, and it still opens the same key.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\ZENTARO\\test", 0, KEY_READ, &again), ERROR_SUCCESS);
    struct {
        const char* name;
        DWORD type;
        DWORD size;
        const void* data;
    } cases[] = {{"TEXT", REG_SZ, 6, text}, {"bytes", REG_BINARY, 4, bytes}, {"nUmBeR", REG_DWORD, 4, &number}};
    for (const auto& c : cases) {
        DWORD type = 0, size = 0;
        // With no data buffer, the query only reports the type and the byte count. This probe is
        // how a caller sizes its buffer.
        ASSERT_EQ(RegQueryValueExA(again, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS) << c.name;
        EXPECT_EQ(type, c.type);
        ASSERT_EQ(size, c.size);
        BYTE buffer[16] = {};
        ASSERT_EQ(RegQueryValueExA(again, c.name, nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
        EXPECT_EQ(std::memcmp(buffer, c.data, c.size), 0) << c.name;
    }
    RegCloseKey(again);
}

TEST_F(registry, a_small_buffer_gives_more_data_and_is_never_overrun)
{
    HKEY key = create("SOFTWARE\\Zentaro\\Test");
    const BYTE bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(RegSetValueExA(key, "v", 0, REG_BINARY, bytes, 8), ERROR_SUCCESS);
    BYTE buffer[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    DWORD size = 4;
    // A 4-byte buffer for 8 stored bytes gives ERROR_MORE_DATA. size becomes the 8 needed, and
    // every 0xAA byte is left in place.
    EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    for (BYTE b : buffer) EXPECT_EQ(b, 0xAA);
    RegCloseKey(key);
}

TEST_F(registry, missing_values_keys_and_bad_handles_give_their_error_numbers)
{
    HKEY key = create("SOFTWARE\\Zentaro\\Test");
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "none", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueA(key, "none"), ERROR_FILE_NOT_FOUND);
    HKEY missing = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Nobody", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
    // A failed open leaves the output handle null.
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(RegQueryValueExA(nullptr, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueExA(nullptr, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1), ERROR_INVALID_HANDLE);
    RegCloseKey(key);
    // Closing an already closed handle reports ERROR_INVALID_HANDLE.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(registry, keys_enumerate_and_delete)
{
    RegCloseKey(create("SOFTWARE\\Adobe\\After Effects\\23.0"));
    RegCloseKey(create("SOFTWARE\\Adobe\\After Effects\\24.0"));
    HKEY host = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Adobe\\After Effects", 0, KEY_READ, &host), ERROR_SUCCESS);
    DWORD count = 0;
    ASSERT_EQ(RegQueryInfoKeyA(host, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(count, 2u);
    char name[256];
    DWORD name_size = sizeof(name);
    // "23.0" is at index 0 and "24.0" at index 1.
    ASSERT_EQ(RegEnumKeyExA(host, 1, name, &name_size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "24.0");
    char tiny[3];
    DWORD tiny_size = sizeof(tiny);
    // "23.0" needs 4 characters plus a terminator, so 3 bytes are too few.
    EXPECT_EQ(RegEnumKeyExA(host, 0, tiny, &tiny_size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    name_size = sizeof(name);
    // An index equal to the subkey count ends the enumeration.
    EXPECT_EQ(RegEnumKeyExA(host, 2, name, &name_size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    // A plain delete refuses a key that still has subkeys, while RegDeleteTreeA removes the key
    // with all its subkeys.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "SOFTWARE\\Adobe"), ERROR_ACCESS_DENIED);  // has subkeys
    EXPECT_EQ(RegDeleteKeyA(host, "23.0"), ERROR_SUCCESS);
    // A handle to a deleted key fails, as on Windows.
    EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Adobe"), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(host, "x", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    RegCloseKey(host);
}

TEST_F(registry, get_value_reads_strings_with_a_terminator_and_zeroes_on_failure)
{
    HKEY key = create("SOFTWARE\\Adobe\\After Effects\\24.0");
    // sizeof(path) is 19, so 18 bytes are stored with no terminator.
    const char path[] = "/opt/adobe/plugins";  // stored without its terminator
    ASSERT_EQ(RegSetValueExA(key, "CommonPluginInstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                             sizeof(path) - 1),
              ERROR_SUCCESS);
    WCHAR buffer[64];
    DWORD size = sizeof(buffer);
    ASSERT_EQ(RegGetValueW(key, nullptr, u"CommonPluginInstallPath", RRF_RT_REG_SZ | RRF_ZEROONFAILURE, nullptr, buffer,
                           &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(buffer), u"/opt/adobe/plugins");
    // RegGetValueW widens the 18 characters and adds a terminator: 19 WCHARs, which is 38 bytes.
    EXPECT_EQ(size, (sizeof(path)) * sizeof(WCHAR));
    // A 4-byte buffer holds only 2 WCHARs. RRF_ZEROONFAILURE then zeroes the buffer, so the 'x'
    // becomes 0.
    size = 4;
    buffer[0] = u'x';
    EXPECT_EQ(RegGetValueW(key, nullptr, u"CommonPluginInstallPath", RRF_RT_REG_SZ | RRF_ZEROONFAILURE, nullptr, buffer,
                           &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(buffer[0], 0);
    RegCloseKey(key);
}

TEST_F(registry, an_injected_write_failure_changes_nothing)
{
    HKEY key = create("SOFTWARE\\Zentaro\\Test");
    // Only the next write fails here, since the retry below succeeds, and the failed write stores
    // no value.
    zt1::win32::test::fail_registry_writes(ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("a"), 2), ERROR_ACCESS_DENIED);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("a"), 2), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(registry, two_processes_see_one_key)
{
    HKEY key = create("SOFTWARE\\Zentaro\\Shared");
    // The child opens the key with its own handle and leaves through _exit, which skips atexit
    // handlers and static destructors. Its exit status carries the result to the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other process opens the key on its own and writes a value.
        HKEY mine = nullptr;
        int ok = RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Zentaro\\Shared", 0, KEY_WRITE, &mine) == ERROR_SUCCESS;
        const DWORD v = 42;
        ok = ok &&
             RegSetValueExA(mine, "from child", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4) == ERROR_SUCCESS;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    DWORD value = 0, size = 4, type = 0;
    // The parent reads through the handle it opened before the fork, using the value name in
    // different case.
    ASSERT_EQ(RegQueryValueExA(key, "FROM CHILD", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 42u);
    RegCloseKey(key);
}

TEST_F(registry, concurrent_writers_lose_nothing)
{
    HKEY key = create("SOFTWARE\\Zentaro\\Shared");
    // Each of the 4 children writes 10 values with names only it uses, so exactly 40 values show
    // that no write was lost.
    constexpr int writers = 4;
    pid_t children[writers];
    for (int i = 0; i < writers; ++i) {
        children[i] = ::fork();
        if (children[i] == 0) {
            int ok = 1;
            for (int k = 0; k < 10; ++k) {
                const std::string name = "w" + std::to_string(i) + "_" + std::to_string(k);
                const DWORD v = static_cast<DWORD>(k);
                // Each child writes through the key handle it inherited from the parent.
                ok &= RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4) ==
                      ERROR_SUCCESS;
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, static_cast<DWORD>(writers * 10));
    RegCloseKey(key);
}

}  // namespace
