#pragma once
// A double from outside (a host, a file) as a float. Beyond float's range the
// plain conversion is undefined; such values become the largest float of
// their sign, and NaN stays NaN, so the range checks that follow decide.

#include <cfloat>
#include <cmath>

namespace zt1 {

inline float narrow_to_float(double v)
{
    if (std::isnan(v)) return static_cast<float>(v);
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

}  // namespace zt1
