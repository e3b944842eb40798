/*
 * Stores a label's text and draws it over the background, asking for a redraw only when the text
 * actually changes.
 */
#include "platform/vstgui/ctext_label.h"

namespace VSTGUI {

CTextLabel::CTextLabel(const CRect& size, const char* text, CBitmap* background, std::int32_t style)
    : CParamDisplay(size, background, style), text_(text ? text : "") {}

void CTextLabel::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    drawStyleChanged();
}

void CTextLabel::draw(CDrawContext* context) {
    drawBack(context);
    // With kNoTextStyle only the background is drawn.
    if (!(getStyle() & kNoTextStyle)) drawPlatformText(context, text_);
    setDirty(false);
}

}  // namespace VSTGUI
