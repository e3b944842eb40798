#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

#include "platform/vstgui/cfont_desc.h"

namespace VSTGUI {

// Fonts are matched through fontconfig: the installed face closest to the
// family and the face bits. A family that is not installed gets its
// metric-compatible stand-in where the system has one ("Arial" gets
// Liberation Sans), so text keeps the widths the layout was made for.

// The matched face, cached for the process; the caller borrows it.
cairo_font_face_t* matchFontFace(const std::string& family, std::int32_t style);
// The family name of the matched face; empty when fontconfig matched nothing.
std::string matchedFontFamily(const std::string& family, std::int32_t style);
// Puts the font's face, size and rendering options on a cairo context.
void applyFont(cairo_t* cr, const CFontDesc& font, bool antialias);
// The advance of the text in points, without a draw context.
CCoord measureStringWidth(const CFontDesc& font, const std::string& text);
// Gives back the cached faces; for tearing down cairo's and fontconfig's
// static data at the end of a process. Later calls match again.
void releaseFontFaces();

}  // namespace VSTGUI
