#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "effect/lumivex_hidden_boolean_param.h"

namespace zt1 {

// The hidden switch the component base's bypass operations look for.
class lumivex_bypass_parameter : public lumivex_hidden_boolean_param {
public:
    lumivex_bypass_parameter(std::weak_ptr<icomponent_v1> component, std::string name, bool default_value);

    std::uint32_t get_flags() override;
};

}  // namespace zt1
