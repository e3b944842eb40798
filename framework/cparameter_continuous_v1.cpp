/*
 * Float parameter over a minimum and maximum. The setters rebuild the descriptor from the current
 * one and pass it through set_descriptor, which applies the range again.
 */
#include "framework/cparameter_continuous_v1.h"

#include <utility>

#include "framework/parameter_value_rules.h"

namespace zt1 {

cparameter_continuous_v1::cparameter_continuous_v1(std::weak_ptr<icomponent_v1> owner, std::string parameter_name,
                                                   float min, float max, float default_value)
    : cparameter_v1(std::move(owner), std::move(parameter_name), parameter_kind_continuous)
{
    current.default_value.f = default_value;
    current.value.f = default_value;
    current.min.f = min;
    current.max.f = max;
    // Only the value is limited: the default is kept as given.
    clamp_value(current, current);
    // Copying after the clamp makes the first previous equal the limited value, so has_changed
    // starts false.
    previous = current;
}

float cparameter_continuous_v1::get_value() { return get_descriptor().value.f; }

void cparameter_continuous_v1::set_value(float value, bool from_host)
{
    parameter_descriptor d = get_descriptor();
    d.value.f = value;
    cparameter_v1::set_descriptor(d, from_host);
}

float cparameter_continuous_v1::get_normalized() { return continuous_normalized(get_descriptor()); }

void cparameter_continuous_v1::set_normalized(float x, bool from_host)
{
    const parameter_descriptor d = get_descriptor();
    // Maps x linearly onto the range: x of 0.25 over [-10, 10] gives 20 × 0.25 - 10 = -5.
    set_value((d.max.f - d.min.f) * x + d.min.f, from_host);
}

}  // namespace zt1
