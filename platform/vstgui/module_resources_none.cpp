#include "platform/vstgui/module_resources.h"

namespace VSTGUI {

// Built without the window layer's resource table: no named pictures.
bool loadModuleResource(const std::string&, std::vector<std::uint8_t>& out) {
    out.clear();
    return false;
}

}  // namespace VSTGUI
