#pragma once
// The HSL conversions of theme/hcl_conversion.h on a vector of entries at a
// time, for any V shaped like sse2_floats: only IEEE add, sub, mul, div, min,
// max and comparisons, lane by lane in the scalar order, every branch turned
// into a select. Where the scalar branches divide different operands, the
// operands are selected first and divided once: the same division per lane.
// Internal linkage, as V's own.

namespace zt1 {
namespace {

template <class V>
typename V::v hcl_clamp_unit_v(typename V::v x)
{
    return V::min(V::set1(1.0f), V::max(V::zero(), x));
}

template <class V>
void rgb_to_hcl_v(typename V::v r, typename V::v g, typename V::v b, typename V::v& h, typename V::v& c,
                  typename V::v& l)
{
    using v = typename V::v;
    const v mx = V::max(b, V::max(g, r));
    const v mn = V::min(b, V::min(g, r));
    l = V::mul(V::add(mx, mn), V::set1(0.5f));
    const v grey = V::eq(mx, mn);
    const v d = V::sub(mx, mn);
    const v c_den = V::select(V::gt(l, V::set1(0.5f)), V::sub(V::sub(V::set1(2.0f), mx), mn), V::add(mx, mn));
    const v at_r = V::eq(r, mx), at_g = V::eq(g, mx);
    const v num = V::select(at_r, V::sub(g, b), V::select(at_g, V::sub(b, r), V::sub(r, g)));
    const v q = V::div(num, d);
    const v offset = V::select(at_r, V::set1(6.0f), V::select(at_g, V::set1(2.0f), V::set1(4.0f)));
    // Red at the top with blue not above green is the one sector with nothing added.
    const v sector = V::select(V::unless(V::gt(b, g), at_r), q, V::add(q, offset));
    const v hh = V::mul(V::div(sector, V::set1(6.0f)), V::set1(360.0f));
    h = V::unless(grey, hh);
    c = V::unless(grey, V::div(d, c_den));
}

template <class V>
typename V::v hcl_hue_channel_v(typename V::v p, typename V::v q, typename V::v t)
{
    using v = typename V::v;
    t = V::select(V::lt(t, V::zero()), V::add(t, V::set1(1.0f)), t);
    t = V::select(V::gt(t, V::set1(1.0f)), V::sub(t, V::set1(1.0f)), t);
    const v qp = V::sub(q, p);
    const v rise = V::add(V::mul(V::mul(qp, V::set1(6.0f)), t), p);
    const v fall = V::add(V::mul(V::mul(qp, V::sub(V::set1(0.6666667f), t)), V::set1(6.0f)), p);
    v out = V::select(V::lt(t, V::set1(0.6666667f)), fall, p);
    out = V::select(V::lt(t, V::set1(0.5f)), q, out);
    return V::select(V::lt(t, V::set1(0.16666667f)), rise, out);
}

template <class V>
void hcl_to_rgb_v(typename V::v h, typename V::v c, typename V::v l, typename V::v& r, typename V::v& g,
                  typename V::v& b)
{
    using v = typename V::v;
    const v q =
        V::select(V::lt(l, V::set1(0.5f)), V::mul(V::add(c, V::set1(1.0f)), l), V::sub(V::add(c, l), V::mul(c, l)));
    const v p = V::sub(V::add(l, l), q);
    const v t0 = V::div(h, V::set1(360.0f));
    const v grey = V::eq(c, V::zero());
    r = hcl_clamp_unit_v<V>(V::select(grey, l, hcl_hue_channel_v<V>(p, q, V::add(t0, V::set1(0.33333334f)))));
    g = hcl_clamp_unit_v<V>(V::select(grey, l, hcl_hue_channel_v<V>(p, q, t0)));
    b = hcl_clamp_unit_v<V>(V::select(grey, l, hcl_hue_channel_v<V>(p, q, V::sub(t0, V::set1(0.33333334f)))));
}

}  // namespace
}  // namespace zt1
