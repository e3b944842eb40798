/*
 * A hidden boolean parameter that also reports the bypass flag. Construction passes straight
 * through to the hidden-switch base.
 */
#include "effect/lumivex_bypass_parameter.h"

#include <utility>

namespace zt1 {

lumivex_bypass_parameter::lumivex_bypass_parameter(std::weak_ptr<icomponent_v1> component, std::string name,
                                                   bool default_value)
    : lumivex_hidden_boolean_param(std::move(component), std::move(name), default_value)
{}

std::uint32_t lumivex_bypass_parameter::get_flags() { return parameter_flag_hidden | parameter_flag_bypass; }

}  // namespace zt1
