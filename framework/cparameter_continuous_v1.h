/*
 * Declares the float parameter kind, whose value set_descriptor keeps within its range.
 */
#pragma once
#include "framework/cparameter_v1.h"

namespace zt1 {

// A float value limited to [min, max].
class cparameter_continuous_v1 : public cparameter_v1 {
public:
    cparameter_continuous_v1(std::weak_ptr<icomponent_v1> component, std::string name, float min, float max,
                             float default_value);

    virtual float get_value();
    virtual void set_value(float value, bool from_host);
    virtual float get_normalized();
    // An x of 0 gives min and an x of 1 gives max.
    virtual void set_normalized(float x, bool from_host);
};

}  // namespace zt1
