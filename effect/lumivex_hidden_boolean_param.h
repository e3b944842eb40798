#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/cparameter_boolean_v1.h"

namespace zt1 {

// A switch the host shows no control of its own for.
class lumivex_hidden_boolean_param : public cparameter_boolean_v1 {
public:
    lumivex_hidden_boolean_param(std::weak_ptr<icomponent_v1> component, std::string name, bool default_value);

    std::uint32_t get_flags() override;
};

}  // namespace zt1
