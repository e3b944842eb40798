/*
 * Each rule switches on the kind and reads only the union member that kind uses; unknown kinds are
 * invalid and never compare equal.
 */
#include "framework/parameter_value_rules.h"

namespace zt1 {

namespace {

// Both ends are inclusive: 0 and 1 pass.
bool in_unit_range(float x) { return x >= 0.0f && x <= 1.0f; }

// Same comparison by kind for value against value and value against default.
bool equal_by_kind(parameter_kind kind, const parameter_value& x, const parameter_value& y)
{
    switch (kind) {
    // Plain float comparison, so a not-a-number value equals nothing, itself included.
    case parameter_kind_continuous: return x.f == y.f;
    case parameter_kind_integral: return x.i == y.i;
    case parameter_kind_boolean: return x.b == y.b;
    // Channels are compared one by one, not as raw bytes.
    case parameter_kind_colour: return x.c.a == y.c.a && x.c.r == y.c.r && x.c.g == y.c.g && x.c.b == y.c.b;
    default: return false;
    }
}

}  // namespace

bool is_valid_value(const parameter_descriptor& reference, const parameter_descriptor& d)
{
    if (d.kind != reference.kind) return false;
    switch (d.kind) {
    // The range comes from d itself; reference supplies only the kind. A not-a-number value fails
    // both comparisons and is invalid.
    case parameter_kind_continuous: return d.min.f <= d.value.f && d.value.f <= d.max.f;
    case parameter_kind_integral: return d.min.i <= d.value.i && d.value.i <= d.max.i;
    case parameter_kind_boolean: return true;
    case parameter_kind_colour:
        return in_unit_range(d.value.c.a) && in_unit_range(d.value.c.r) && in_unit_range(d.value.c.g) &&
               in_unit_range(d.value.c.b);
    default: return false;
    }
}

bool values_differ(const parameter_descriptor& a, const parameter_descriptor& b)
{
    // Different kinds always differ, before any value is read.
    if (a.kind != b.kind) return true;
    return !equal_by_kind(a.kind, a.value, b.value);
}

bool value_is_default(const parameter_descriptor& d) { return equal_by_kind(d.kind, d.value, d.default_value); }

void clamp_value(const parameter_descriptor& reference, parameter_descriptor& d)
{
    if (d.kind != reference.kind) return;
    if (d.kind == parameter_kind_continuous) {
        // With min 5 and max 2, a value of 0 becomes 5 and then 2: max wins.
        if (d.value.f < d.min.f) d.value.f = d.min.f;
        if (d.value.f > d.max.f) d.value.f = d.max.f;
    } else if (d.kind == parameter_kind_integral) {
        if (d.value.i < d.min.i) d.value.i = d.min.i;
        if (d.value.i > d.max.i) d.value.i = d.max.i;
    }
}

// Example: value 3, min 2, max 6 gives 1 / 4 = 0.25.
float continuous_normalized(const parameter_descriptor& d) { return (d.value.f - d.min.f) / (d.max.f - d.min.f); }

}  // namespace zt1
