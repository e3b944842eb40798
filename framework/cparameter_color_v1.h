#pragma once
#include "framework/argb_color.h"
#include "framework/cparameter_v1.h"

namespace zt1 {

// A colour whose four channels each lie in [0, 1]; no normalised form.
class cparameter_color_v1 : public cparameter_v1 {
public:
    cparameter_color_v1(std::weak_ptr<icomponent_v1> component, std::string name, argb_color default_value);

    virtual argb_color get_value();
    virtual void set_value(argb_color value, bool from_host);
};

}  // namespace zt1
