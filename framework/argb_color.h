/*
 * Holds one colour as four floats in a, r, g, b order, with member-by-member sum, difference and
 * scaling by a float, plus exact equality. The static_assert checks that the struct is exactly 16
 * bytes: four floats and no padding.
 */
#pragma once
// One colour as four single-precision floats in the order a, r, g, b.

namespace zt1 {

struct argb_color {
    float a = 0.0f;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    friend argb_color operator+(const argb_color& x, const argb_color& y)
    {
        return {x.a + y.a, x.r + y.r, x.g + y.g, x.b + y.b};
    }
    friend argb_color operator-(const argb_color& x, const argb_color& y)
    {
        return {x.a - y.a, x.r - y.r, x.g - y.g, x.b - y.b};
    }
    friend argb_color operator*(const argb_color& x, float s) { return {x.a * s, x.r * s, x.g * s, x.b * s}; }
    // Exact float comparison: -0.0f equals 0.0f, and a NaN in any member makes two colours
    // unequal, even a colour compared with itself.
    friend bool operator==(const argb_color& x, const argb_color& y)
    {
        return x.a == y.a && x.r == y.r && x.g == y.g && x.b == y.b;
    }
    friend bool operator!=(const argb_color& x, const argb_color& y) { return !(x == y); }
};

static_assert(sizeof(argb_color) == 16);

}  // namespace zt1
