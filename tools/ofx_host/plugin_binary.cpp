/*
 * Owns one dlopen'd plug-in module and the two entry points looked up in it, closing the module
 * when destroyed.
 */
#include "tools/ofx_host/plugin_binary.h"

#include <dlfcn.h>

namespace zt1::ofxhost {

plugin_binary::plugin_binary(const std::string& path) : path_(path)
{
    // RTLD_NOW resolves all symbols at open time, so unresolved dependencies fail here, not later
    // mid-call.
    module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) {
        const char* error = dlerror();
        throw load_error("cannot open " + path + ": " + (error ? error : "unknown error"));
    }
    get_number_ = reinterpret_cast<OfxGetNumberOfPluginsFunction>(dlsym(module_, "OfxGetNumberOfPlugins"));
    get_plugin_ = reinterpret_cast<OfxGetPluginFunction>(dlsym(module_, "OfxGetPlugin"));
    // The destructor does not run when a constructor throws, so the module is closed here before
    // throwing.
    if (!get_number_ || !get_plugin_) {
        dlclose(module_);
        module_ = nullptr;
        throw load_error(path + " does not export OfxGetNumberOfPlugins and OfxGetPlugin");
    }
}

plugin_binary::~plugin_binary()
{
    if (module_) dlclose(module_);
}

}  // namespace zt1::ofxhost
