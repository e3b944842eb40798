#pragma once
// The hue, chroma and luminance modifiers on V::width table entries at a
// time (V shaped like sse2_floats), with the bits of the scalar modify_entry
// of theme_blending.cpp. Internal linkage, as V's own.
#include <cstddef>

#include "theme/hcl_conversion_simd.h"

namespace zt1 {
namespace {

// Hue, chroma and lightness of the identity entries the modifiers start
// from: one array each, so a vector of entries loads at once; h360 is h + 360
// rounded as the formula rounds it.
struct identity_hcl_view {
    const float* h;
    const float* h360;
    const float* c;
    const float* l;
};

// Where fmodf(x, 360) is exact without a division (see mod360 in
// theme_blending.cpp): -360 < x < 1440.
template <class V>
typename V::v mod360_in_range_v(typename V::v x)
{
    return V::both(V::gt(x, V::set1(-360.0f)), V::lt(x, V::set1(1440.0f)));
}

template <class V>
typename V::v mod360_v(typename V::v x)
{
    using v = typename V::v;
    const v above_1080 = V::select(V::lt(x, V::set1(1080.0f)), V::sub(x, V::set1(720.0f)), V::sub(x, V::set1(1080.0f)));
    const v above_360 = V::select(V::lt(x, V::set1(720.0f)), V::sub(x, V::set1(360.0f)), above_1080);
    return V::select(V::lt(x, V::set1(360.0f)), x, above_360);
}

// Entries i .. i + V::width - 1 of the table whose floats start at cells;
// false, with nothing written, when a lane would need fmodf.
template <class V>
bool modify_entries_v(float* cells, const identity_hcl_view& ids, std::size_t i, typename V::v hue,
                      typename V::v chroma, typename V::v luminance)
{
    using v = typename V::v;
    v a, r, g, b;
    V::load_entries(cells, a, r, g, b);
    v h, s, l;
    rgb_to_hcl_v<V>(r, g, b, h, s, l);
    const v hi = V::load(ids.h + i), hi360 = V::load(ids.h360 + i);
    const v si = V::load(ids.c + i), li = V::load(ids.l + i);
    const v s2 = hcl_clamp_unit_v<V>(V::add(V::mul(V::sub(s, si), chroma), si));
    const v l2 = hcl_clamp_unit_v<V>(V::add(V::mul(V::sub(l, li), luminance), li));
    const v fwd_x = V::sub(V::add(h, V::set1(360.0f)), hi);
    const v bwd_x = V::sub(hi360, h);
    v exact = V::both(mod360_in_range_v<V>(fwd_x), mod360_in_range_v<V>(bwd_x));
    const v fwd = mod360_v<V>(fwd_x), bwd = mod360_v<V>(bwd_x);
    const v h2_x = V::select(V::ge(bwd, fwd), V::add(V::mul(fwd, hue), hi360), V::sub(hi360, V::mul(bwd, hue)));
    exact = V::both(exact, mod360_in_range_v<V>(h2_x));
    if (!V::all(exact)) return false;
    hcl_to_rgb_v<V>(mod360_v<V>(h2_x), s2, l2, r, g, b);
    V::store_entries(cells, a, r, g, b);
    return true;
}

}  // namespace
}  // namespace zt1
