#include "platform/vstgui/cfont_desc.h"

namespace VSTGUI {

namespace {
// Never released: each keeps its initial reference for the whole run.
CFontDesc system_font("Arial", 12);
CFontDesc normal_font_big("Arial", 14);
CFontDesc normal_font("Arial", 12);
CFontDesc normal_font_small("Arial", 11);
}  // namespace

const CFontRef kSystemFont = &system_font;
const CFontRef kNormalFontBig = &normal_font_big;
const CFontRef kNormalFont = &normal_font;
const CFontRef kNormalFontSmall = &normal_font_small;

}  // namespace VSTGUI
