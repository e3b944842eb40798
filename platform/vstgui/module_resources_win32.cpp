#include <cstring>

#include "framework/module_instance.h"
#include "platform/vstgui/module_resources.h"
#include "platform/win32/module_resources.h"

namespace VSTGUI {

// The kit's pictures are RCDATA resources of the plug-in module.
bool loadModuleResource(const std::string& name, std::vector<std::uint8_t>& out) {
    out.clear();
    if (name.empty()) return false;
    HRSRC found = FindResourceA(zt1::module_instance, name.c_str(), RT_RCDATA);
    if (!found) return false;
    HGLOBAL loaded = LoadResource(zt1::module_instance, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(zt1::module_instance, found);
    if (data && size > 0) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.assign(bytes, bytes + size);
    }
    if (loaded) FreeResource(loaded);
    return true;
}

}  // namespace VSTGUI
