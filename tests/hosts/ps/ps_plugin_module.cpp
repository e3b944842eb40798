#include "tests/hosts/ps/ps_plugin_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace zt1::test {

namespace {

// A copy under a name of its own: the loader matches loaded objects by file,
// so links to the original would not give a fresh load.
std::filesystem::path private_copy(const std::string& path)
{
    static unsigned serial = 0;
    const std::filesystem::path copy = std::filesystem::temp_directory_path() /
                                       ("ps_module_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) +
                                        "_" + std::filesystem::path(path).filename().string());
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

}  // namespace

ps_plugin_module::ps_plugin_module(const std::string& path)
{
    if (!std::filesystem::exists(path)) throw std::runtime_error("cannot load " + path + ": no such file");
    const std::filesystem::path copy = private_copy(path);
    handle_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The mapping outlives the name.
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
    if (!handle_) throw std::runtime_error("cannot load " + path + ": " + dlerror());
    entry_ = reinterpret_cast<ps_plugin_main>(dlsym(handle_, "PluginMain"));
    if (!entry_) {
        dlclose(handle_);
        throw std::runtime_error(path + " exports no PluginMain");
    }
}

ps_plugin_module::~ps_plugin_module() { dlclose(handle_); }

}  // namespace zt1::test
