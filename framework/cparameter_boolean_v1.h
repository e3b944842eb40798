#pragma once
#include "framework/cparameter_v1.h"

namespace zt1 {

// A switch held in the value byte: 0 false, 1 true.
class cparameter_boolean_v1 : public cparameter_v1 {
public:
    cparameter_boolean_v1(std::weak_ptr<icomponent_v1> component, std::string name, bool default_value);

    virtual bool get_value();
    virtual void set_value(bool value, bool from_host);
    virtual float get_normalized();
    virtual void set_normalized(float x, bool from_host);
};

}  // namespace zt1
