#include "tests/hosts/ps/ps_plugin_module.h"

#include <dlfcn.h>

#include <stdexcept>

namespace zt1::test {

ps_plugin_module::ps_plugin_module(const std::string& path)
{
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error("cannot load " + path + ": " + dlerror());
    entry_ = reinterpret_cast<ps_plugin_main>(dlsym(handle_, "PluginMain"));
    if (!entry_) {
        dlclose(handle_);
        throw std::runtime_error(path + " exports no PluginMain");
    }
}

ps_plugin_module::~ps_plugin_module() { dlclose(handle_); }

}  // namespace zt1::test
