/*
 * Draws a value as text over a back that is either a bitmap or a filled, framed rectangle, rounded
 * when the style asks. Each setter stores its value and marks the view dirty through
 * drawStyleChanged; draw clears that mark after painting. draw paints the back, then the value's
 * text unless kNoTextStyle is set. The text comes from the value-to-string function when it
 * succeeds, else from printf with the precision. Subclasses use drawBack and drawPlatformText with
 * their own background and text area.
 */
#include "platform/vstgui/cparam_display.h"

#include <cmath>
#include <cstdio>

#include "platform/vstgui/cbitmap.h"

namespace VSTGUI {

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, std::int32_t style)
    : CControl(size, nullptr, -1, background), font_(kNormalFont), style_(style) {
    // A display shows; it does not take keys.
    setWantsFocus(false);
}

// Copies every drawing setting and the conversion function; the control's own state comes from
// CControl's copy.
CParamDisplay::CParamDisplay(const CParamDisplay& o)
    : CControl(o)
    , font_(o.font_)
    , fontColor_(o.fontColor_)
    , backColor_(o.backColor_)
    , frameColor_(o.frameColor_)
    , shadowColor_(o.shadowColor_)
    , frameWidth_(o.frameWidth_)
    , textInset_(o.textInset_)
    , horiAlign_(o.horiAlign_)
    , roundRectRadius_(o.roundRectRadius_)
    , style_(o.style_)
    , antialias_(o.antialias_)
    , precision_(o.precision_)
    , valueToString_(o.valueToString_) {}

void CParamDisplay::setFont(CFontRef font) {
    // A null font falls back to the normal font, so drawing always has one.
    font_ = font ? font : kNormalFont;
    drawStyleChanged();
}

void CParamDisplay::setFontColor(const CColor& color) {
    fontColor_ = color;
    drawStyleChanged();
}

void CParamDisplay::setBackColor(const CColor& color) {
    backColor_ = color;
    drawStyleChanged();
}

void CParamDisplay::setFrameColor(const CColor& color) {
    frameColor_ = color;
    drawStyleChanged();
}

void CParamDisplay::setShadowColor(const CColor& color) {
    shadowColor_ = color;
    drawStyleChanged();
}

void CParamDisplay::setFrameWidth(const CCoord& width) {
    // Negative or zero widths become 0, which turns the frame off in drawBack; the radius setter
    // does the same for rounding.
    frameWidth_ = width > 0 ? width : 0;
    drawStyleChanged();
}

void CParamDisplay::setTextInset(const CPoint& inset) {
    textInset_ = inset;
    drawStyleChanged();
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign align) {
    horiAlign_ = align;
    drawStyleChanged();
}

void CParamDisplay::setRoundRectRadius(const CCoord& radius) {
    roundRectRadius_ = radius > 0 ? radius : 0;
    drawStyleChanged();
}

void CParamDisplay::setStyle(std::int32_t style) {
    style_ = style;
    drawStyleChanged();
}

void CParamDisplay::setAntialias(bool antialias) {
    antialias_ = antialias;
    drawStyleChanged();
}

void CParamDisplay::setPrecision(std::uint8_t precision) {
    precision_ = precision;
    drawStyleChanged();
}

void CParamDisplay::setValueToStringFunction(ValueToStringFunction function) {
    valueToString_ = std::move(function);
    drawStyleChanged();
}

void CParamDisplay::drawStyleChanged() { setDirty(true); }

std::string CParamDisplay::valueToString(float value) {
    std::string text;
    // A function that returns false lets the printf fallback draw instead; with precision 2, the
    // value 0.5 shows as 0.50.
    if (valueToString_ && valueToString_(value, text, this)) return text;
    char buffer[64];
    // A precision above 15 is drawn with 15 digits after the point.
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(precision_ > 15 ? 15 : precision_),
                  static_cast<double>(value));
    return buffer;
}

void CParamDisplay::draw(CDrawContext* context) {
    drawBack(context);
    if (!(style_ & kNoTextStyle)) drawPlatformText(context, valueToString(getValue()));
    setDirty(false);
}

void CParamDisplay::drawBack(CDrawContext* context, CBitmap* newBack) {
    if (!context) return;
    const CRect r = getViewSize();
    // A bitmap, the one given or else the view's own, replaces the colours and the frame entirely.
    if (CBitmap* back = newBack ? newBack : getBackground()) {
        back->draw(context, r);
        return;
    }
    if (style_ & kNoDrawStyle) return;
    // Rounding needs a positive radius. Framing needs a positive width, a visible colour and no
    // kNoFrame bit.
    const bool round = (style_ & kRoundRectStyle) && roundRectRadius_ > 0;
    const bool frame = !(style_ & kNoFrame) && frameWidth_ > 0 && !frameColor_.isInvisible();
    context->saveGlobalState();
    // Rounded shapes are drawn antialiased at fractional positions; square ones snap to pixels.
    context->setDrawMode(round ? CDrawMode(kAntiAliasing | kNonIntegralMode) : CDrawMode(kAliasing));
    context->setFillColor(backColor_);
    context->setFrameColor(frameColor_);
    context->setLineWidth(frameWidth_);
    if (round) {
        // The stroke lies inside the view: its path runs half a line in.
        CRect inner = r;
        if (frame) inner.inset(frameWidth_ / 2, frameWidth_ / 2);
        // The radius shrinks by the same half line, so the stroke's outer edge keeps the radius
        // asked for. Radius 6 with width 2 strokes a path of radius 5, inset by 1.
        const CCoord radius = std::max(0.0, roundRectRadius_ - (frame ? frameWidth_ / 2 : 0));
        auto path = context->createRoundRectGraphicsPath(inner, radius);
        if (!backColor_.isInvisible()) context->drawGraphicsPath(path, CDrawContext::kPathFilled);
        if (frame) context->drawGraphicsPath(path, CDrawContext::kPathStroked);
    } else {
        // The square back fills and frames the view's own rectangle, each only when its colour is
        // visible.
        if (!backColor_.isInvisible()) context->drawRect(r, kDrawFilled);
        if (frame) context->drawRect(r, kDrawStroked);
    }
    context->restoreGlobalState();
}

CRect CParamDisplay::getTextRect() const {
    CRect r = getViewSize();
    r.inset(textInset_.x, textInset_.y);
    return r;
}

void CParamDisplay::drawPlatformText(CDrawContext* context, const std::string& text) {
    drawPlatformText(context, text, getTextRect());
}

void CParamDisplay::drawPlatformText(CDrawContext* context, const std::string& text, const CRect& area) {
    // Empty text or an empty area draws nothing.
    if (!context || text.empty() || area.isEmpty()) return;
    context->saveGlobalState();
    // The clip is narrowed to the area within the current clip and restored afterwards, so long
    // text stays inside the area.
    CRect clip;
    context->getClipRect(clip);
    clip.bound(area);
    context->setClipRect(clip);
    context->setFont(font_);
    if (style_ & kShadowText) {
        // The shadow is the same text one point right and down, drawn first so that the text
        // covers it.
        CRect shadow = area;
        shadow.offset(1, 1);
        context->setFontColor(shadowColor_);
        context->drawString(text, shadow, horiAlign_, antialias_);
    }
    context->setFontColor(fontColor_);
    context->drawString(text, area, horiAlign_, antialias_);
    context->restoreGlobalState();
}

}  // namespace VSTGUI
