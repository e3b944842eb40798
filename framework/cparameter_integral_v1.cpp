#include "framework/cparameter_integral_v1.h"

#include <cmath>
#include <utility>

#include "framework/parameter_value_rules.h"

namespace zt1 {

namespace {

// The span of the range in 64 bits, so a range wider than int32 allows does not overflow.
float span(const parameter_descriptor& d)
{
    return static_cast<float>(static_cast<std::int64_t>(d.max.i) - static_cast<std::int64_t>(d.min.i));
}

}  // namespace

cparameter_integral_v1::cparameter_integral_v1(std::weak_ptr<icomponent_v1> owner, std::string parameter_name,
                                               std::int32_t min, std::int32_t max, std::int32_t default_value)
    : cparameter_v1(std::move(owner), std::move(parameter_name), parameter_kind_integral)
{
    current.default_value.i = default_value;
    current.value.i = default_value;
    current.min.i = min;
    current.max.i = max;
    // Only the value is limited: the default is kept as given.
    clamp_value(current, current);
    previous = current;
}

std::int32_t cparameter_integral_v1::get_value() { return get_descriptor().value.i; }

void cparameter_integral_v1::set_value(std::int32_t value, bool from_host)
{
    parameter_descriptor d = get_descriptor();
    d.value.i = value;
    cparameter_v1::set_descriptor(d, from_host);
}

float cparameter_integral_v1::get_normalized()
{
    const parameter_descriptor d = get_descriptor();
    const auto offset = static_cast<std::int64_t>(d.value.i) - static_cast<std::int64_t>(d.min.i);
    return static_cast<float>(offset) / span(d);
}

void cparameter_integral_v1::set_normalized(float x, bool from_host)
{
    const parameter_descriptor d = get_descriptor();
    const float v = span(d) * x + static_cast<float>(d.min.i);
    // Converting a float outside int32 to int32 is undefined: limit it first.
    // Within int32 the result is the plain truncation, and set_descriptor then
    // limits it to the range as usual.
    if (std::isnan(v)) return;
    std::int32_t value;
    if (v >= 2147483648.0f) {
        value = INT32_MAX;
    } else if (v < -2147483648.0f) {
        value = INT32_MIN;
    } else {
        value = static_cast<std::int32_t>(v);
    }
    set_value(value, from_host);
}

}  // namespace zt1
