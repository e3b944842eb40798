#pragma once
// Module resources: each module carries one table of named byte blocks,
// filled at build time from files (cmake/lumivex_resources.cmake embeds them
// with the assembler's .incbin). Names are the files' names, looked up
// case-insensitively. The resource type is not kept: RT_RCDATA and
// RT_GROUP_ICON look in the same table.
#include <cstddef>

#include "platform/win32/win_error.h"
#include "platform/win32/win_types.h"

struct lumivex_resource {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

struct lumivex_resource_table {
    const lumivex_resource* entries;
    std::size_t count;
};

// Defined by the generated table that every module and program links once
// (lumivex_embed_resources); one that forgets it fails to link. A module
// without resources links an empty table.
extern "C" const lumivex_resource_table* lumivex_module_resources();

inline const char* const RT_RCDATA = reinterpret_cast<const char*>(static_cast<ULONG_PTR>(10));
inline const char* const RT_GROUP_ICON = reinterpret_cast<const char*>(static_cast<ULONG_PTR>(14));

// module: null or this module's handle for the module's own table, or a
// handle registered with register_module_resources.
HRSRC FindResourceA(HMODULE module, const char* name, const char* type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
void* LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL loaded);

namespace zt1::win32 {
// Serves `table` for `module` (tests that play a second module; test
// programs link it, module_resources_test_switches.cpp).
void register_module_resources(HMODULE module, const lumivex_resource_table* table);
}  // namespace zt1::win32
