#pragma once
// Folders and files on the real file system ("/" separated, UTF-8 paths).
// Failures set the last error to the Win32 number of the errno.
#include "platform/win32/win_types.h"

inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
inline constexpr DWORD MAX_PATH = 260;

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes = 0;
    char cFileName[256] = {};  // NAME_MAX + 1
};

// One level only; an existing folder gives ERROR_ALREADY_EXISTS, a missing
// parent ERROR_PATH_NOT_FOUND.
BOOL CreateDirectoryA(const char* path, void* security);
DWORD GetFileAttributesA(const char* path);
// The pattern is a folder followed by "/*.*" or "/*": every entry of the
// folder, "." and ".." included, in the file system's order. Other patterns
// fail with ERROR_INVALID_PARAMETER.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
// False with ERROR_NO_MORE_FILES at the end.
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE find);
// Copies through a temporary file renamed into place.
BOOL CopyFileA(const char* from, const char* to, BOOL fail_if_exists);
BOOL DeleteFileA(const char* path);
BOOL CopyFileW(const WCHAR* from, const WCHAR* to, BOOL fail_if_exists);
BOOL DeleteFileW(const WCHAR* path);
