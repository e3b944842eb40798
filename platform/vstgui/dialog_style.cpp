#include "platform/vstgui/dialog_style.h"

namespace VSTGUI {

namespace {
// Never released: each keeps its initial reference for the whole run.
CFontDesc text_font("Arial", 12);
CFontDesc title_font("Arial", 13, kBoldFace);
}  // namespace

CFontRef DialogStyle::textFont() { return &text_font; }
CFontRef DialogStyle::titleFont() { return &title_font; }

}  // namespace VSTGUI
