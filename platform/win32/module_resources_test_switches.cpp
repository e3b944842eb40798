// Resource tables a test serves for modules it plays, besides this one.
#include <map>
#include <mutex>

#include "platform/win32/module_resources.h"
#include "platform/win32/test_switch_seams.h"

namespace zt1::win32 {

namespace {

// There is one map for the process, guarded by its mutex because tests may register and look up
// tables from different threads.
struct extra_tables {
    std::mutex mutex;
    std::map<HMODULE, const lumivex_resource_table*> tables;
};

extra_tables& extras() {
    static extra_tables e;
    return e;
}

}  // namespace

void register_module_resources(HMODULE module, const lumivex_resource_table* table) {
    auto& e = extras();
    std::lock_guard lock(e.mutex);
    // A null table unregisters the module, and registering again replaces the earlier table.
    if (table == nullptr) {
        e.tables.erase(module);
    } else {
        e.tables[module] = table;
    }
}

namespace detail {

// Unknown handles give null, which FindResourceA reports as ERROR_RESOURCE_DATA_NOT_FOUND.
const lumivex_resource_table* registered_module_resources(HMODULE module) {
    auto& e = extras();
    std::lock_guard lock(e.mutex);
    auto it = e.tables.find(module);
    return it == e.tables.end() ? nullptr : it->second;
}

}  // namespace detail

}  // namespace zt1::win32
