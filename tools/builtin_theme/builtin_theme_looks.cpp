#include "tools/builtin_theme/builtin_theme_looks.h"

#include "theme/lumivex_theme_v1.h"

namespace zt1::builtin_theme {

namespace {

float tonal_weight(tonal_range range, float lightness)
{
    switch (range) {
    case tonal_range::shadows: return 1.0f - lightness;
    case tonal_range::highlights: return lightness;
    case tonal_range::midtones: break;
    }
    return 4.0f * lightness * (1.0f - lightness);
}

}  // namespace

std::shared_ptr<lut_argb<32>> make_look_table(const look& l)
{
    auto table = std::make_shared<lut_argb<32>>(lut_init_identity);
    for (std::size_t i = 0; i < table->size(); ++i) {
        argb_color& e = (*table)[i];
        float h, s, light;
        lumivex_theme_v1::rgb2hcl(e.r, e.g, e.b, h, s, light);
        float tr, tg, tb;
        lumivex_theme_v1::hcl2rgb(l.angle, l.saturation, light, tr, tg, tb);
        // Colours that are already vivid move less, so skin and skies keep their own hue.
        const float w = l.amount * tonal_weight(l.range, light) * (1.0f - 0.5f * s);
        const float mr = (tr - e.r) * w + e.r;
        const float mg = (tg - e.g) * w + e.g;
        const float mb = (tb - e.b) * w + e.b;
        // Back to the original lightness; hcl2rgb keeps every value in [0, 1].
        float mh, ms, ml;
        lumivex_theme_v1::rgb2hcl(mr, mg, mb, mh, ms, ml);
        lumivex_theme_v1::hcl2rgb(mh, ms, light, e.r, e.g, e.b);
        e.a = 1.0f;
    }
    return table;
}

}  // namespace zt1::builtin_theme
