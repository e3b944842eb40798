#pragma once
#include <cstdint>

#include "framework/cparameter_v1.h"

namespace zt1 {

// A signed 32-bit value limited to [min, max].
class cparameter_integral_v1 : public cparameter_v1 {
public:
    cparameter_integral_v1(std::weak_ptr<icomponent_v1> component, std::string name, std::int32_t min, std::int32_t max,
                           std::int32_t default_value);

    virtual std::int32_t get_value();
    virtual void set_value(std::int32_t value, bool from_host);
    virtual float get_normalized();
    // Truncates toward zero: 0.999 of 0..10 is 9.
    virtual void set_normalized(float x, bool from_host);
};

}  // namespace zt1
