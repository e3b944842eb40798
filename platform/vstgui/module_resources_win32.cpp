/*
 * Copies a named RCDATA resource of the module in hInstance into a byte vector.
 */
#include <cstring>

#include "platform/vstgui/instance_handle.h"
#include "platform/vstgui/module_resources.h"
#include "platform/win32/module_resources.h"

namespace VSTGUI {

// The kit's pictures are RCDATA resources of the plug-in module.
bool loadModuleResource(const std::string& name, std::vector<std::uint8_t>& out) {
    out.clear();
    // An empty name is refused before Windows is asked.
    if (name.empty()) return false;
    HRSRC found = FindResourceA(hInstance, name.c_str(), RT_RCDATA);
    if (!found) return false;
    HGLOBAL loaded = LoadResource(hInstance, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(hInstance, found);
    // A found resource that cannot be locked or has no bytes still reports true, with out empty.
    if (data && size > 0) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.assign(bytes, bytes + size);
    }
    if (loaded) FreeResource(loaded);
    return true;
}

}  // namespace VSTGUI
