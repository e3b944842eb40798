#pragma once
// Tables for the theme tests: reproducible non-identity tables and bitwise
// comparison.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>

#include "theme/lut_argb.h"

namespace zt1::test {

inline std::uint32_t float_bits(float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// Entries (alpha, r, g, b) uniformly in [0, 1], seeded.
inline std::shared_ptr<lut_argb<32>> random_table(std::uint32_t seed, float alpha = 1.0f)
{
    auto t = std::make_shared<lut_argb<32>>(lut_init_identity);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (std::size_t i = 0; i < t->size(); ++i) {
        const float r = unit(rng), g = unit(rng), b = unit(rng);
        (*t)[i] = {alpha, r, g, b};
    }
    return t;
}

// Bitwise equality of all four channels of every entry; reports the first difference.
inline ::testing::AssertionResult tables_identical(const lut_argb<32>& x, const lut_argb<32>& y)
{
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::memcmp(&x[i], &y[i], sizeof(argb_color)) != 0)
            return ::testing::AssertionFailure()
                   << "entry " << i << ": (" << x[i].a << ", " << x[i].r << ", " << x[i].g << ", " << x[i].b
                   << ") vs (" << y[i].a << ", " << y[i].r << ", " << y[i].g << ", " << y[i].b << ")";
    return ::testing::AssertionSuccess();
}

// Same r, g, b bits everywhere, alpha 1 in `read`.
inline ::testing::AssertionResult rgb_identical_alpha_one(const lut_argb<32>& written, const lut_argb<32>& read)
{
    for (std::size_t i = 0; i < written.size(); ++i) {
        const argb_color& w = written[i];
        const argb_color& r = read[i];
        if (float_bits(w.r) != float_bits(r.r) || float_bits(w.g) != float_bits(r.g) ||
            float_bits(w.b) != float_bits(r.b) || r.a != 1.0f)
            return ::testing::AssertionFailure() << "entry " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace zt1::test
