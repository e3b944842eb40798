// The two functions the OpenFX standard names, compiled into the module itself
// so its version script can export them.
#include <memory>
#include <string>

#include "framework/export.h"
#include "ofx_plugins/ofx_component_factory.h"
#include "ofx_plugins/ofx_debug_line.h"
#include "ofx_plugins/ofx_globals.h"

namespace {

// The version of this adapter, as the first debug line of a load reports it.
constexpr int wrapper_version = 4;

}  // namespace

extern "C" {

LUMIVEX_EXPORT int OfxGetNumberOfPlugins(void) { return 1; }

LUMIVEX_EXPORT OfxPlugin* OfxGetPlugin(int nth)
{
    using namespace zt1;
    if (!ofx_descriptor_component) {
        ofx_descriptor_component = std::shared_ptr<icomponent_v1>(ofx_create_component());
        ofx_debug_line("Wrapper version is {0}", wrapper_version);
    }
    if (!ofx_descriptor_component) return nullptr;
    static const std::string identifier = ofx_descriptor_component->get_identifier();
    const version_info version = ofx_descriptor_component->get_version();
    ofx_plugin.pluginIdentifier = identifier.c_str();
    ofx_plugin.pluginVersionMajor = static_cast<unsigned int>(version.major);
    ofx_plugin.pluginVersionMinor = static_cast<unsigned int>(version.minor);
    ofx_debug_line("Register plugin: {0}", identifier);
    return nth == 0 ? &ofx_plugin : nullptr;
}

}  // extern "C"
