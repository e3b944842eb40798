/*
 * Sets the registry's folder variable for the object's lifetime and, on destruction, restores the
 * earlier value or removes the variable if it was unset.
 */
#include "installer/registry_folder_scope.h"

#include <cstdlib>

namespace zt1::plugdrop {

namespace {
// The variable through which the registry finds its hive folder.
constexpr const char* registry_folder_variable = "LUMIVEX_REGISTRY_DIR";
}  // namespace

registry_folder_scope::registry_folder_scope(const std::string& folder)
{
    // An empty folder leaves active_ false, so the destructor changes nothing.
    if (folder.empty()) return;
    // The old value is saved before setenv overwrites it.
    if (const char* value = std::getenv(registry_folder_variable)) previous_ = value;
    setenv(registry_folder_variable, folder.c_str(), 1);
    active_ = true;
}

registry_folder_scope::~registry_folder_scope()
{
    if (!active_) return;
    if (previous_)
        setenv(registry_folder_variable, previous_->c_str(), 1);
    else
        unsetenv(registry_folder_variable);
}

}  // namespace zt1::plugdrop
