#pragma once
// File version information. A Windows file carries it as a VS_VERSIONINFO
// block ("VS_VERSION_INFO" in UTF-16, then a VS_FIXEDFILEINFO); on Linux a
// program or library carries the same block among its read-only data, and
// these functions find it in the file.
#include "platform/win32/win_types.h"

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;  // 0xFEEF04BD
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

inline constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;

// The size of the file's version block; 0 when it has none.
DWORD GetFileVersionInfoSizeA(const char* path, DWORD* handle);
// Copies the version block (at most `size` bytes) into `data`.
BOOL GetFileVersionInfoA(const char* path, DWORD handle, DWORD size, void* data);
// Only the root "\\" is served: the block's VS_FIXEDFILEINFO.
BOOL VerQueryValueA(const void* block, const char* sub_block, void** buffer, UINT* length);
