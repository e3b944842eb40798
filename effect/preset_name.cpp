/*
 * Rejects empty names, "." and "..", and any name holding a control byte, DEL, '/' or '\\'.
 */
#include "effect/preset_name.h"

namespace zt1 {

bool is_safe_preset_name(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\') return false;
    }
    return true;
}

}  // namespace zt1
