#pragma once
// How values of a parameter_descriptor are compared, validated and limited,
// by kind. Shared by the parameters and by anything that compares states.
#include "framework/parameter_descriptor.h"

namespace zt1 {

// d is acceptable for a parameter whose descriptor is reference: same kind and
// a value inside d's own range (colours: every channel in [0, 1]).
bool is_valid_value(const parameter_descriptor& reference, const parameter_descriptor& d);

// Whether the values of a and b differ; not a number always differs.
bool values_differ(const parameter_descriptor& a, const parameter_descriptor& b);

// Whether d's value equals its own default; not a number is never equal.
bool value_is_default(const parameter_descriptor& d);

// Limits a continuous or integral value of d to d's own range (min first,
// then max) when d has the reference's kind; other kinds are left as they are.
void clamp_value(const parameter_descriptor& reference, parameter_descriptor& d);

// A continuous value's place in its range: (value - min) / (max - min).
float continuous_normalized(const parameter_descriptor& d);

}  // namespace zt1
