#pragma once
// One picture rendered through an OpenFX plug-in by the OpenFX host, as a host
// application would: load, describe, one filter instance with the given
// parameter values, one render of the whole picture at time 0.
#include <map>
#include <stdexcept>
#include <string>

#include "tools/image_io/rgba_image.h"

namespace zt1::tools {

class render_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws render_error when the plug-in does not load, lacks a parameter that
// was given a value, or fails an action.
// With open_editor the host shows a main window and presses "Open GUI":
// the render opens the plug-in's editor and goes on when it is closed.
rgba_image render_through_plugin(const std::string& plugin, const rgba_image& picture,
                                 const std::map<std::string, double>& values, bool open_editor = false);

// The Lumivex bundle built beside the running tool.
std::string default_plugin_path();

}  // namespace zt1::tools
