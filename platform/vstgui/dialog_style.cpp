/*
 * Gathers the dialogs' shared look: the two fonts, painting of the title strip, colours and shapes
 * for buttons and text fields, and a button width that fits its title. The styling functions only
 * set properties on the controls passed to them; the title strip paints straight into the given
 * context.
 */
#include "platform/vstgui/dialog_style.h"

#include <algorithm>
#include <cmath>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/ctext_button.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/font_faces.h"

namespace VSTGUI {

namespace {
// Never released: each keeps its initial reference for the whole run.
CFontDesc text_font("Arial", 12);
CFontDesc title_font("Arial", 13, kBoldFace);
}  // namespace

CFontRef DialogStyle::textFont() { return &text_font; }
CFontRef DialogStyle::titleFont() { return &title_font; }

void DialogStyle::drawTitleStrip(CDrawContext* context, const CRect& strip, const std::string& title) {
    // The fill colour, font and font colour set here stay on the context after the call returns.
    context->setFillColor(kWell);
    context->drawRect(strip, kDrawFilled);
    context->setFillColor(kLine);
    // A one-pixel line along the strip's bottom edge.
    context->drawRect(CRect(strip.left, strip.bottom - 1, strip.right, strip.bottom), kDrawFilled);
    context->setFont(titleFont());
    context->setFontColor(kStrongText);
    // The text rectangle stops above that line and is inset by kMargin on both sides.
    context->drawString(title, CRect(strip.left + kMargin, strip.top, strip.right - kMargin, strip.bottom - 1),
                        kLeftText);
}

void DialogStyle::styleButton(CTextButton* button, bool isDefault) {
    button->setFont(textFont());
    button->setRoundRadius(4);
    button->setFrameWidth(1);
    // The default button stands out through stronger text, a lighter back and an accent frame; the
    // highlighted look is the same for every button.
    button->setTextColor(isDefault ? kStrongText : kText);
    button->setTextColorHighlighted(kStrongText);
    button->setBackColor(isDefault ? CColor(64, 64, 64, 255) : CColor(56, 56, 56, 255));
    button->setBackColorHighlighted(CColor(26, 130, 0, 255));
    button->setFrameColor(isDefault ? kAccent : CColor(86, 86, 86, 255));
    button->setFrameColorHighlighted(kAccent);
}

void DialogStyle::styleField(CTextEdit* field) {
    field->setFont(textFont());
    field->setFontColor(kText);
    field->setBackColor(kWell);
    field->setFrameColor(kLine);
    field->setFrameWidth(1);
    field->setRoundRectRadius(3);
    field->setStyle(kRoundRectStyle);
    field->setHoriAlign(kLeftText);
    field->setTextInset(CPoint(7, 0));
    field->setSelectionColor(CColor(40, 100, 30, 255));
}

CCoord DialogStyle::buttonWidth(const std::string& title) {
    // The title's width is rounded up and given 32 points of padding, and the result is never less
    // than kButtonWidth. Example: a title measuring 70.2 gives 71 + 32 = 103.
    return std::max(kButtonWidth, std::ceil(measureStringWidth(*textFont(), title)) + 32);
}

}  // namespace VSTGUI
