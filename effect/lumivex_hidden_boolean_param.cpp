/*
 * A boolean parameter built unchanged by the boolean base. Its only difference is that get_flags
 * reports the hidden flag.
 */
#include "effect/lumivex_hidden_boolean_param.h"

#include <utility>

namespace zt1 {

lumivex_hidden_boolean_param::lumivex_hidden_boolean_param(std::weak_ptr<icomponent_v1> component, std::string name,
                                                           bool default_value)
    : cparameter_boolean_v1(std::move(component), std::move(name), default_value)
{}

std::uint32_t lumivex_hidden_boolean_param::get_flags() { return parameter_flag_hidden; }

}  // namespace zt1
