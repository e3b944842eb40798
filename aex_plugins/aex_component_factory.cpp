/*
 * Wraps the exported component factory in a shared pointer and turns a throw into an empty
 * pointer.
 */
#include "aex_plugins/aex_component_factory.h"

namespace zt1 {

std::shared_ptr<icomponent_v1> aex_make_component()
{
    icomponent_v1* made = nullptr;
    try {
        made = aex_create_component();
    } catch (...) {
        return nullptr;
    }
    return std::shared_ptr<icomponent_v1>(made);
}

}  // namespace zt1
