#pragma once
// Tables for the theme tests: reproducible non-identity tables and bitwise
// comparison.

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "theme/lumivex_theme_v1.h"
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

// A theme the readers must refuse: one of its angles is not a finite number,
// one channel of a table holds such numbers, or a post-processing table
// spreads so wide that interpolating in it overflows. Blending any of them
// could give a table, and pixels, that are not finite.
struct unusable_theme {
    const char* what;
    std::shared_ptr<lumivex_theme_v1> theme;
};

inline std::vector<unusable_theme> unusable_themes(std::uint32_t uid)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Every entry's green replaced: every pixel of a blend meets it.
    const auto green = [](std::uint32_t seed, float v) {
        auto t = random_table(seed);
        for (std::size_t i = 0; i < t->size(); ++i) (*t)[i].g = v;
        return t;
    };
    const auto theme = [uid](const char* name, float a0, std::shared_ptr<lut_argb<32>> t0, float a1,
                             std::shared_ptr<lut_argb<32>> t1, std::shared_ptr<lut_argb<32>> post) {
        auto t = std::make_shared<lumivex_theme_v1>(name, 3, uid);
        t->add_anchor_lut(std::move(t0), a0);
        t->add_anchor_lut(std::move(t1), a1);
        t->set_post_processing_lut(std::move(post));
        return t;
    };
    auto wide = random_table(69);
    (*wide)[0].r = -0.6f * FLT_MAX;
    (*wide)[1].r = 0.6f * FLT_MAX;
    return {
        {"an anchor's table holds NaN", theme("nan values", 0.0f, green(61, nan), 180.0f, random_table(62), nullptr)},
        {"an anchor's angle is NaN", theme("nan angle", nan, random_table(63), 180.0f, random_table(64), nullptr)},
        {"an anchor's angle is infinite", theme("inf angle", 0.0f, random_table(65), inf, random_table(66), nullptr)},
        {"an anchor's table holds -inf", theme("inf values", 0.0f, random_table(67), 180.0f, green(68, -inf), nullptr)},
        {"the post-processing table holds NaN",
         theme("nan post", 0.0f, random_table(70), 180.0f, random_table(71), green(72, nan))},
        {"the post-processing table spreads too wide",
         theme("wide post", 0.0f, random_table(73), 180.0f, random_table(74), wide)},
    };
}

// Bitwise equality of all four channels of every entry; reports the first difference.
inline ::testing::AssertionResult tables_identical(const lut_argb<32>& x, const lut_argb<32>& y)
{
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::memcmp(&x[i], &y[i], sizeof(argb_color)) != 0)
            return ::testing::AssertionFailure()
                   << "entry " << i << ": (" << x[i].a << ", " << x[i].r << ", " << x[i].g << ", " << x[i].b << ") vs ("
                   << y[i].a << ", " << y[i].r << ", " << y[i].g << ", " << y[i].b << ")";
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
