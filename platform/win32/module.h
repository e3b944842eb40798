#pragma once
// Module handles on Linux: a module's handle is its load base address, as
// dladdr reports it; the executable's is that of the main program.
#include <string>

#include "platform/win32/win_types.h"

// Null name: the executable. Other names are not served (null).
HMODULE GetModuleHandleA(const char* name);
// The file path of the module (null: the executable), "/" separated.
// Returns the length copied; when the path does not fit, the buffer is
// filled with a truncated zero-terminated path, size is returned and the
// last error is ERROR_INSUFFICIENT_BUFFER, as on Windows.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);
DWORD GetModuleFileNameW(HMODULE module, WCHAR* buffer, DWORD size);

namespace zt1::win32 {
// The handle of the module this code is linked into (each plug-in links its
// own copy of the layer, so this names the plug-in).
HMODULE this_module();
// The handle of the module containing the address.
HMODULE module_of(const void* address);
}  // namespace zt1::win32
