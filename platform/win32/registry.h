#pragma once
// The registry: keys with values of type REG_SZ, REG_BINARY and REG_DWORD,
// names compared case-insensitively (their case is kept). Each hive is one
// file in the registry folder (LUMIVEX_REGISTRY_DIR, else
// $XDG_CONFIG_HOME/lumivex/registry, else $HOME/.config/lumivex/registry),
// read on every call and replaced atomically under a file lock on every
// change, so separate processes see the same keys. A key handle stays bound
// to the folder it was opened in. Results are Win32 error numbers.
#include <string>

#include "platform/win32/win_error.h"
#include "platform/win32/win_types.h"

inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u));

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;

inline constexpr DWORD RRF_RT_REG_SZ = 0x00000002;
inline constexpr DWORD RRF_RT_REG_BINARY = 0x00000008;
inline constexpr DWORD RRF_RT_REG_DWORD = 0x00000010;
inline constexpr DWORD RRF_RT_ANY = 0x0000FFFF;
inline constexpr DWORD RRF_ZEROONFAILURE = 0x20000000;

// Subkey paths use "\" between levels.
LSTATUS RegCreateKeyExA(HKEY key, const char* subkey, DWORD reserved, char* class_name, DWORD options, REGSAM access,
                        void* security, HKEY* result, DWORD* disposition);
LSTATUS RegOpenKeyExA(HKEY key, const char* subkey, DWORD options, REGSAM access, HKEY* result);
LSTATUS RegCloseKey(HKEY key);
// With data null only the type and size are answered. A buffer smaller than
// the value gives ERROR_MORE_DATA with *size set to the needed size and
// nothing written.
LSTATUS RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LSTATUS RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LSTATUS RegDeleteValueA(HKEY key, const char* name);
// Deletes a key that has no subkeys.
LSTATUS RegDeleteKeyA(HKEY key, const char* subkey);
// Deletes a key with everything below it (null or empty subkey: below key).
LSTATUS RegDeleteTreeA(HKEY key, const char* subkey);
// name_size: in, the buffer in characters; out, the name's length.
LSTATUS RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* name_size, DWORD* reserved, char* class_name,
                      DWORD* class_size, void* last_write_time);
LSTATUS RegQueryInfoKeyA(HKEY key, char* class_name, DWORD* class_size, DWORD* reserved, DWORD* subkeys,
                         DWORD* max_subkey_length, DWORD* max_class_length, DWORD* values, DWORD* max_value_name_length,
                         DWORD* max_value_length, DWORD* security_size, void* last_write_time);
// REG_SZ results are zero-terminated within *size (a stored value without
// its terminator gains one).
LSTATUS RegGetValueA(HKEY key, const char* subkey, const char* value, DWORD flags, DWORD* type, void* data,
                     DWORD* size);

// Wide forms (UTF-16 names) of the reads the installer makes.
LSTATUS RegOpenKeyExW(HKEY key, const WCHAR* subkey, DWORD options, REGSAM access, HKEY* result);
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, WCHAR* name, DWORD* name_size, DWORD* reserved, WCHAR* class_name,
                      DWORD* class_size, void* last_write_time);
LSTATUS RegQueryInfoKeyW(HKEY key, WCHAR* class_name, DWORD* class_size, DWORD* reserved, DWORD* subkeys,
                         DWORD* max_subkey_length, DWORD* max_class_length, DWORD* values, DWORD* max_value_name_length,
                         DWORD* max_value_length, DWORD* security_size, void* last_write_time);
// REG_SZ data is stored as UTF-8 and returned as zero-terminated UTF-16.
LSTATUS RegGetValueW(HKEY key, const WCHAR* subkey, const WCHAR* value, DWORD flags, DWORD* type, void* data,
                     DWORD* size);

namespace zt1::win32 {

// The folder the hive files live in now.
std::string registry_folder();

namespace test {
// Test programs only (registry_test_switches.cpp): the next `count` changing registry calls (set, delete, create of a new
// key) fail with `error` without touching the files.
void fail_registry_writes(DWORD error, int count = 1);
}  // namespace test

}  // namespace zt1::win32
