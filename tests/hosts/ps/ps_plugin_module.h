#pragma once
// A filter module loaded with dlopen, as Photoshop loads an 8bf. Each load
// is of a private copy: a module the loader keeps resident after dlclose
// would otherwise hand its globals from one host to the next.
#include <string>

#include "platform/pssdk/ps_filter_record.h"

namespace zt1::test {

class ps_plugin_module {
public:
    // Throws std::runtime_error when the module or its PluginMain is missing.
    explicit ps_plugin_module(const std::string& path);
    ~ps_plugin_module();
    ps_plugin_module(const ps_plugin_module&) = delete;
    ps_plugin_module& operator=(const ps_plugin_module&) = delete;

    ps_plugin_main entry() const { return entry_; }
    // The dlopen handle, for dlsym; stays with this object.
    void* handle() const { return handle_; }

private:
    void* handle_ = nullptr;
    ps_plugin_main entry_ = nullptr;
};

}  // namespace zt1::test
