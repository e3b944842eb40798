#include "platform/win32/module_resources.h"

#include <map>
#include <mutex>
#include <strings.h>

#include "platform/win32/module.h"
#include "platform/win32/win_error.h"

namespace {

struct extra_tables {
    std::mutex mutex;
    std::map<HMODULE, const lumivex_resource_table*> tables;
};

extra_tables& extras() {
    static extra_tables e;
    return e;
}

const lumivex_resource_table* table_of(HMODULE module) {
    if (module == nullptr || module == zt1::win32::this_module()) {
        return lumivex_module_resources();
    }
    auto& e = extras();
    std::lock_guard lock(e.mutex);
    auto it = e.tables.find(module);
    return it == e.tables.end() ? nullptr : it->second;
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

namespace zt1::win32 {

void register_module_resources(HMODULE module, const lumivex_resource_table* table) {
    auto& e = extras();
    std::lock_guard lock(e.mutex);
    if (table == nullptr) {
        e.tables.erase(module);
    } else {
        e.tables[module] = table;
    }
}

}  // namespace zt1::win32
