#pragma once
#include <string>

#include "framework/object_id.h"

namespace zt1 {

// Root of every framework interface: another view of an object by name.
class iobject {
public:
    virtual ~iobject() = default;
    virtual bool query_interface(std::string name, void** out) = 0;
};

// The one rule every framework class follows: answer only its own class name.
template <class Self>
bool answer_interface(Self* self, object_id own_id, const std::string& name, void** out)
{
    if (object_id(name) == own_id && out != nullptr) {
        *out = self;
        return true;
    }
    if (out != nullptr) *out = nullptr;
    return false;
}

}  // namespace zt1
