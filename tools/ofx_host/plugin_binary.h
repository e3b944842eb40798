#pragma once
// A plug-in binary opened with dlopen, and its two exported entry points.
#include <stdexcept>
#include <string>

#include "platform/ofx/ofx_core.h"

namespace zt1::ofxhost {

class load_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class plugin_binary {
public:
    // Throws load_error when the file cannot be opened or lacks an export.
    explicit plugin_binary(const std::string& path);
    ~plugin_binary();
    plugin_binary(const plugin_binary&) = delete;
    plugin_binary& operator=(const plugin_binary&) = delete;

    const std::string& path() const { return path_; }
    int number_of_plugins() const { return get_number_(); }
    OfxPlugin* plugin(int index) const { return get_plugin_(index); }

private:
    std::string path_;
    void* module_ = nullptr;
    OfxGetNumberOfPluginsFunction get_number_ = nullptr;
    OfxGetPluginFunction get_plugin_ = nullptr;
};

}  // namespace zt1::ofxhost
