/*
 * Boolean parameter storing 0 or 1 in the descriptor's value byte. Every change goes through the
 * base set_descriptor, so the enabled check, the events and the view update all apply.
 */
#include "framework/cparameter_boolean_v1.h"

#include <utility>

namespace zt1 {

cparameter_boolean_v1::cparameter_boolean_v1(std::weak_ptr<icomponent_v1> owner, std::string parameter_name,
                                             bool default_value)
    : cparameter_v1(std::move(owner), std::move(parameter_name), parameter_kind_boolean)
{
    current.default_value.b = default_value ? 1 : 0;
    current.value.b = current.default_value.b;
    previous = current;
}

bool cparameter_boolean_v1::get_value() { return get_descriptor().value.b != 0; }

void cparameter_boolean_v1::set_value(bool value, bool from_host)
{
    parameter_descriptor d = get_descriptor();
    d.value.b = value ? 1 : 0;
    cparameter_v1::set_descriptor(d, from_host);
}

float cparameter_boolean_v1::get_normalized() { return get_value() ? 1.0f : 0.0f; }

// Only values strictly above one half turn it on: 0.5 reads as false and 0.51 as true.
void cparameter_boolean_v1::set_normalized(float x, bool from_host) { set_value(x > 0.5f, from_host); }

}  // namespace zt1
