/*
 * Resolves Arial through fontconfig, once per weight, and keeps both cairo faces for the life of
 * the program. select_arial sets one of them on a cairo context with fixed rendering options.
 * load_face matches a pattern, rejects a family without Arial's metrics or a face of the wrong
 * weight, then rebuilds a pattern holding only file and index for cairo. text_advance measures
 * with whatever font the context holds, so select_arial must come first.
 */
#include "pictures/arial_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace zt1::pictures {

namespace {

struct pattern_deleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using pattern_ptr = std::unique_ptr<FcPattern, pattern_deleter>;

struct face_deleter {
    void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
using face_ptr = std::unique_ptr<cairo_font_face_t, face_deleter>;

// Fontconfig's answer for Arial, narrowed to its file, so that the face
// carries no rendering settings of the local configuration.
face_ptr load_face(bool bold)
{
    pattern_ptr wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("Arial"));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Configuration and default substitution must fill in the pattern before FcFontMatch, as
    // fontconfig requires.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    pattern_ptr match(FcFontMatch(nullptr, wanted.get(), &result));
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    int weight = 0;
    // A match can fall back to any family, so the family is checked below rather than assumed.
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        throw std::runtime_error("fontconfig finds no font for Arial");
    // The index picks the face within a collection file; if it is absent, it stays 0.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    const std::string name(reinterpret_cast<const char*>(family));
    if (name != "Arial" && name != "Liberation Sans")
        throw std::runtime_error("Arial resolves to \"" + name +
                                 "\", which does not have Arial's metrics: install fonts-liberation2");
    // Asking for bold but getting a face whose weight is below FC_WEIGHT_BOLD throws, rather than
    // letting cairo draw a synthetic bold.
    if (bold != (weight >= FC_WEIGHT_BOLD))
        throw std::runtime_error("no " + std::string(bold ? "bold" : "regular") + " face of " + name);

    pattern_ptr only_file(FcPatternCreate());
    FcPatternAddString(only_file.get(), FC_FILE, file);
    FcPatternAddInteger(only_file.get(), FC_INDEX, index);
    face_ptr face(cairo_ft_font_face_create_for_pattern(only_file.get()));
    if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo cannot open " + std::string(reinterpret_cast<const char*>(file)));
    return face;
}

cairo_font_face_t* arial(bool bold)
{
    // Both faces load on the first call, with thread-safe static initialisation. If load_face
    // throws, that static stays uninitialised, so the next call tries again.
    static const face_ptr regular = load_face(false);
    static const face_ptr heavy = load_face(true);
    return bold ? heavy.get() : regular.get();
}

}  // namespace

void select_arial(cairo_t* cr, bool bold, double size)
{
    cairo_set_font_face(cr, arial(bold));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // With metric hinting off, advances are not rounded to whole device units, so widths do not
    // depend on the scale.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double text_advance(cairo_t* cr, const char* text)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // x_advance is how far the pen moves, side bearings included, not the width of the ink.
    return extents.x_advance;
}

}  // namespace zt1::pictures
