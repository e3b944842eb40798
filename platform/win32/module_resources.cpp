/*
 * Serves the resource calls from a module's build-time table. FindResourceA picks the table for
 * the handle and returns a pointer to the entry whose name matches. That pointer serves as both
 * the HRSRC and the HGLOBAL from which the other calls read data and size. Nothing is allocated,
 * so loading and freeing do no work.
 */
#include "platform/win32/module_resources.h"

#include <strings.h>

#include "platform/win32/module.h"
#include "platform/win32/test_switch_seams.h"
#include "platform/win32/win_error.h"

namespace {

const lumivex_resource_table* table_of(HMODULE module) {
    // Null and this module's own handle use the linked table; any other handle needs a table
    // registered by a test.
    if (module == nullptr || module == zt1::win32::this_module()) {
        return lumivex_module_resources();
    }
    return zt1::win32::detail::registered_module_resources(module);
}

}  // namespace

HRSRC FindResourceA(HMODULE module, const char* name, const char* type) {
    if (name == nullptr || type == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const lumivex_resource_table* table = table_of(module);
    if (table == nullptr || table->count == 0) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // This is a linear search in which the first entry with a matching name wins and the type
    // argument is never compared.
    for (std::size_t i = 0; i < table->count; ++i) {
        if (::strcasecmp(table->entries[i].name, name) == 0) {
            return reinterpret_cast<HRSRC>(const_cast<lumivex_resource*>(&table->entries[i]));
        }
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return resource;
}

void* LockResource(HGLOBAL loaded) {
    if (loaded == nullptr) return nullptr;
    return const_cast<unsigned char*>(static_cast<lumivex_resource*>(loaded)->data);
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) return 0;
    return static_cast<DWORD>(reinterpret_cast<lumivex_resource*>(resource)->size);
}

BOOL FreeResource(HGLOBAL) { return FALSE; }
