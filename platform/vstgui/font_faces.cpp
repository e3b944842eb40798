/*
 * Turns a family name and style bits into a cairo font face through fontconfig, with cairo's toy
 * lookup as the fallback, and keeps each result in a process-wide map keyed by family, bold and
 * italic. The public lookups and releaseFontFaces take one mutex, so the map is only touched under
 * it. Faces stay owned by the cache: callers borrow them until releaseFontFaces or the module's
 * unload destroys them. applyFont and measureStringWidth build on matchFontFace to set up a
 * context and to measure text.
 */
#include "platform/vstgui/font_faces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <tuple>

#include "platform/vstgui/utf8_text.h"

namespace VSTGUI {

namespace {

struct Match {
    cairo_font_face_t* face = nullptr;
    std::string family;
};

using Key = std::tuple<std::string, bool, bool>;

std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}

// The kit is linked into every plug-in module while cairo is shared by the
// process: the faces go back to cairo when the module is unloaded, or every
// load and unload of a plug-in would leave its faces behind.
struct FaceCache {
    // Each entry owns one reference to its face; clear releases it.
    std::map<Key, Match> faces;
    FaceCache() = default;
    FaceCache(const FaceCache&) = delete;
    FaceCache& operator=(const FaceCache&) = delete;
    ~FaceCache() { clear(); }
    void clear() {
        for (auto& [key, m] : faces) cairo_font_face_destroy(m.face);
        faces.clear();
    }
};

FaceCache& faceCache() {
    static FaceCache c;
    return c;
}

std::map<Key, Match>& cache() { return faceCache().faces; }

Match match(const std::string& family, bool bold, bool italic) {
    Match m;
    FcPattern* pattern = FcPatternCreate();
    if (pattern) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // The config substitution and then the default substitution complete the pattern before
        // FcFontMatch picks the closest installed font.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (found) {
            FcChar8* name = nullptr;
            // This is the family that was actually matched; it stays empty when fontconfig found
            // no font.
            if (FcPatternGetString(found, FC_FAMILY, 0, &name) == FcResultMatch && name)
                m.family = reinterpret_cast<const char*>(name);
            cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(found);
            // The cairo face is made from the match before this pattern reference is released.
            FcPatternDestroy(found);
            if (cairo_font_face_status(face) == CAIRO_STATUS_SUCCESS)
                m.face = face;
            else
                cairo_font_face_destroy(face);
        }
    }
    if (!m.face) {
        // No usable match: cairo's own lookup still finds something to draw with.
        m.face = cairo_toy_font_face_create(family.c_str(), italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                            bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    return m;
}

const Match& lookup(const std::string& family, std::int32_t style) {
    // Only the bold and italic bits choose a face, so styles that differ in other bits share one
    // entry.
    const Key key{family, (style & kBoldFace) != 0, (style & kItalicFace) != 0};
    auto& faces = cache();
    auto it = faces.find(key);
    // References to std::map values stay valid across later inserts, so the returned reference can
    // be read after this call while the caller still holds the lock.
    if (it == faces.end()) it = faces.emplace(key, match(family, std::get<1>(key), std::get<2>(key))).first;
    return it->second;
}

}  // namespace

cairo_font_face_t* matchFontFace(const std::string& family, std::int32_t style) {
    std::lock_guard lock(cacheMutex());
    return lookup(family, style).face;
}

std::string matchedFontFamily(const std::string& family, std::int32_t style) {
    std::lock_guard lock(cacheMutex());
    return lookup(family, style).family;
}

void applyFont(cairo_t* cr, const CFontDesc& font, bool antialias) {
    cairo_set_font_face(cr, matchFontFace(font.getName(), font.getStyle()));
    // A size of zero or less would draw nothing, so 12 points is used instead.
    cairo_set_font_size(cr, font.getSize() > 0 ? font.getSize() : 12);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    // Slight hinting keeps stems crisp; unhinted metrics keep widths the same at every zoom.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

CCoord measureStringWidth(const CFontDesc& font, const std::string& text) {
    if (text.empty()) return 0;
    // The 1x1 surface exists only to give cairo a context that the font can be applied to; nothing
    // is drawn on it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    applyFont(cr, font, true);
    cairo_text_extents_t te;
    cairo_text_extents(cr, validUTF8(text).c_str(), &te);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // x_advance is how far the pen moves, which counts trailing spaces that ink extents would
    // leave out.
    return te.x_advance;
}

void releaseFontFaces() {
    std::lock_guard lock(cacheMutex());
    faceCache().clear();
}

}  // namespace VSTGUI
