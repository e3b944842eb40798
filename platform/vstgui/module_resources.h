#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace VSTGUI {

// The bytes of the plug-in module's embedded resource of that name; false
// (and `out` empty) when there is none.
bool loadModuleResource(const std::string& name, std::vector<std::uint8_t>& out);

}  // namespace VSTGUI
