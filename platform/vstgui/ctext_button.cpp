/*
 * A push button that turns a press and release into one edited value change, drawn flat or with a
 * background bitmap, with an optional icon and a title. Mouse and keyboard share startClick, which
 * records the value at entry and the value a click would give, and finishClick, which either
 * commits that value with valueChanged or restores the entry value, inside one beginEdit and
 * endEdit pair. While pressed, pressed_ and the two stored values let onMouseMoved show or
 * withdraw the press. draw derives the highlighted look from the value itself.
 */
#include "platform/vstgui/ctext_button.h"

#include <cmath>

#include "platform/vstgui/cbitmap.h"

namespace VSTGUI {

CTextButton::CTextButton(const CRect& size, IControlListener* listener, std::int32_t tag, const char* title,
                         std::int32_t style)
    : CControl(size, listener, tag)
    , title_(title ? title : "")
    , style_(style == kOnOffStyle ? kOnOffStyle : kKickStyle)
    , font_(kSystemFont) {
    // The value range is fixed at 0 to 1 and the button starts off; setDirty(false) leaves the new
    // view unmarked by this setup.
    setMin(0);
    setMax(1);
    setValue(0);
    setDirty(false);
}

// A copy is neither pressed nor hovered.
CTextButton::CTextButton(const CTextButton& o)
    : CControl(o)
    , title_(o.title_)
    , style_(o.style_)
    , font_(o.font_)
    , icon_(o.icon_)
    , iconHighlighted_(o.iconHighlighted_)
    , iconPosition_(o.iconPosition_)
    , textMargin_(o.textMargin_)
    , textAlignment_(o.textAlignment_)
    , textColor_(o.textColor_)
    , textColorHighlighted_(o.textColorHighlighted_)
    , backColor_(o.backColor_)
    , backColorHighlighted_(o.backColorHighlighted_)
    , frameColor_(o.frameColor_)
    , frameColorHighlighted_(o.frameColorHighlighted_)
    , frameWidth_(o.frameWidth_)
    , roundRadius_(o.roundRadius_) {}

void CTextButton::setTitle(const std::string& title) {
    title_ = title;
    invalid();
}

void CTextButton::setStyle(Style style) {
    style_ = style;
    invalid();
}

void CTextButton::setFont(CFontRef font) {
    // A null font falls back to the system font.
    font_ = font ? font : kSystemFont;
    invalid();
}

void CTextButton::setIcon(CBitmap* icon) {
    icon_ = icon;
    invalid();
}

void CTextButton::setIconHighlighted(CBitmap* icon) {
    iconHighlighted_ = icon;
    invalid();
}

void CTextButton::setIconPosition(IconPosition position) {
    iconPosition_ = position;
    invalid();
}

void CTextButton::setTextMargin(CCoord margin) {
    textMargin_ = margin;
    invalid();
}

void CTextButton::setTextAlignment(CHoriTxtAlign align) {
    textAlignment_ = align;
    invalid();
}

void CTextButton::setTextColor(const CColor& c) {
    textColor_ = c;
    invalid();
}
void CTextButton::setTextColorHighlighted(const CColor& c) {
    textColorHighlighted_ = c;
    invalid();
}
void CTextButton::setBackColor(const CColor& c) {
    backColor_ = c;
    invalid();
}
void CTextButton::setBackColorHighlighted(const CColor& c) {
    backColorHighlighted_ = c;
    invalid();
}
void CTextButton::setFrameColor(const CColor& c) {
    frameColor_ = c;
    invalid();
}
void CTextButton::setFrameColorHighlighted(const CColor& c) {
    frameColorHighlighted_ = c;
    invalid();
}
void CTextButton::setFrameWidth(CCoord width) {
    // Negative frame widths, like negative radii below, clamp to 0.
    frameWidth_ = width > 0 ? width : 0;
    invalid();
}
void CTextButton::setRoundRadius(CCoord radius) {
    roundRadius_ = radius > 0 ? radius : 0;
    invalid();
}

CMouseEventResult CTextButton::onMouseDown(CPoint& where, const CButtonState& buttons) {
    // A second button pressed while one is held is swallowed without restarting the click.
    if (pressed_) return kMouseEventHandled;  // a second button while held
    // The press must be with the left button and inside the view.
    if (!buttons.isLeftButton() || !getViewSize().pointInside(where)) return kMouseEventNotHandled;
    startClick();
    return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    if (!pressed_) return kMouseEventNotHandled;
    if (buttons.isLeftButton()) {
        // Inside shows the click to come, outside the value the button had.
        const float shown = getViewSize().pointInside(where) ? clickValue_ : entryValue_;
        // The value is set and redrawn only when the shown value actually changes.
        if (shown != getValue()) {
            setValue(shown);
            invalid();
        }
    }
    return kMouseEventHandled;
}

void CTextButton::startClick() {
    entryValue_ = getValue();
    // A kick button always clicks to the maximum; an on/off button toggles, clicking to the
    // minimum when it is highlighted now. Example: an on/off button at 1 is highlighted, since 1
    // exceeds 0 + 1/2, so its click value is 0.
    clickValue_ = style_ == kKickStyle || !isHighlighted() ? getMax() : getMin();
    pressed_ = true;
    // The edit begins before the value changes, so the pressed look is already inside it;
    // valueChanged waits for finishClick.
    beginEdit();
    setValue(clickValue_);
    invalid();
}

void CTextButton::finishClick(bool click) {
    SharedPointer<CTextButton> keep(this);  // the listener may take the button away
    // pressed_ is cleared before any listener call, so code it runs sees the button released.
    pressed_ = false;
    setValue(click ? clickValue_ : entryValue_);
    if (click) {
        // The listener hears only a real click; a kick button then drops back to its minimum, so
        // it reports 1 and rests at 0.
        valueChanged();
        if (style_ == kKickStyle) setValue(getMin());
    }
    invalid();
    // endEdit comes last, closing the edit startClick opened once the value has settled.
    endEdit();
}

CMouseEventResult CTextButton::onMouseUp(CPoint& where, const CButtonState&) {
    if (!pressed_) return kMouseEventNotHandled;
    // A release outside the view restores the value held before the press.
    finishClick(getViewSize().pointInside(where));
    return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseCancel() {
    if (!pressed_) return kMouseEventNotHandled;
    finishClick(false);
    return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseEntered(CPoint&, const CButtonState&) {
    // Hovering only lightens the flat background, and only while the button is not highlighted.
    hovered_ = true;
    invalid();
    return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseExited(CPoint&, const CButtonState&) {
    hovered_ = false;
    invalid();
    return kMouseEventHandled;
}

std::int32_t CTextButton::onKeyDown(VstKeyCode& code) {
    // Keys are ignored during a mouse press or with any modifier held, and keys other than Return,
    // Enter or Space pass on with -1.
    if (pressed_ || code.modifier != 0) return -1;
    if (code.virt != VKEY_RETURN && code.virt != VKEY_ENTER && code.virt != VKEY_SPACE && code.character != ' ')
        return -1;
    // The whole click runs at once, giving the same single edit and valueChanged as a mouse click.
    startClick();
    finishClick(true);
    return 1;
}

void CTextButton::draw(CDrawContext* context) {
    bounceValue();
    const CRect r = getViewSize();
    const bool high = isHighlighted();
    if (getBackground()) {
        getBackground()->draw(context, r);
    } else {
        context->saveGlobalState();
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        CColor back = high ? backColorHighlighted_ : backColor_;
        if (hovered_ && !high) {
            // A little lighter under the pointer.
            auto lift = [](std::uint8_t v) { return static_cast<std::uint8_t>(v + (255 - v) / 10); };
            // Each colour channel moves a tenth of the way to 255 in integer steps, e.g. 64
            // becomes 83, and alpha stays.
            back = CColor(lift(back.red), lift(back.green), lift(back.blue), back.alpha);
        }
        const CColor frame = high ? frameColorHighlighted_ : frameColor_;
        // The frame is drawn only with a positive width and a visible colour.
        const bool stroke = frameWidth_ > 0 && !frame.isInvisible();
        CRect inner = r;
        // The path is inset by half the frame width so the stroke stays inside the view, and the
        // radius shrinks by the same amount so the outer edge keeps roundRadius_; width 2 with
        // radius 4 gives a path inset 1 with radius 3.
        if (stroke) inner.inset(frameWidth_ / 2, frameWidth_ / 2);
        auto path =
            context->createRoundRectGraphicsPath(inner, std::max(0.0, roundRadius_ - (stroke ? frameWidth_ / 2 : 0)));
        context->setFillColor(back);
        context->drawGraphicsPath(path, CDrawContext::kPathFilled);
        if (stroke) {
            context->setFrameColor(frame);
            context->setLineWidth(frameWidth_);
            context->drawGraphicsPath(path, CDrawContext::kPathStroked);
        }
        context->restoreGlobalState();
    }

    // The highlighted icon is used only when set; otherwise the normal one is drawn in both
    // states.
    CBitmap* icon = high && iconHighlighted_ ? iconHighlighted_.get() : icon_.get();
    CRect content = r;
    content.inset(textMargin_, 0);
    if (icon && !icon->isEmpty()) {
        const CPoint s = icon->getSize();
        // Without a title, the gap and text width are zero and the icon is centred in the view
        // whatever position is chosen.
        const CCoord gap = title_.empty() ? 0 : textMargin_;
        const CCoord textWidth = title_.empty() ? 0 : context->getStringWidth(title_) + gap;
        CRect place(0, 0, s.x, s.y);
        const CPoint c = r.getCenter();
        switch (title_.empty() ? IconPosition::kCenterAbove : iconPosition_) {
        // For kLeft and kRight the icon and the title with its gap are centred as one group; e.g.
        // centre 50, an icon 16 wide and text 36 wide plus gap 4 put the icon at 22 to 38 and the
        // title at 42 to 78.
        case IconPosition::kLeft: place.offset(c.x - (s.x + textWidth) / 2, c.y - s.y / 2); break;
        case IconPosition::kRight: place.offset(c.x + (textWidth - s.x) / 2, c.y - s.y / 2); break;
        case IconPosition::kCenterAbove:
            // Above or below, the icon sits textMargin_ from the top or bottom edge and the title
            // area is cut to the space left over.
            place.offset(c.x - s.x / 2, title_.empty() ? c.y - s.y / 2 : r.top + textMargin_);
            content.top = place.bottom;
            break;
        case IconPosition::kCenterBelow:
            place.offset(c.x - s.x / 2, r.bottom - textMargin_ - s.y);
            content.bottom = place.top;
            break;
        }
        // Whole points, so that the icon's pixels land on pixels.
        place = CRect(std::floor(place.left + 0.5), std::floor(place.top + 0.5), std::floor(place.left + 0.5) + s.x,
                      std::floor(place.top + 0.5) + s.y);
        icon->draw(context, place);
        // A title beside the icon starts or ends at it.
        if (iconPosition_ == IconPosition::kLeft) content.left = place.right + gap;
        if (iconPosition_ == IconPosition::kRight)
            content = CRect(place.left - textWidth, r.top, place.left - gap, r.bottom);
    }
    if (!title_.empty()) {
        context->saveGlobalState();
        context->setFont(font_);
        context->setFontColor(high ? textColorHighlighted_ : textColor_);
        CRect clip;
        context->getClipRect(clip);
        // The clip is narrowed to the view so a long title cannot draw outside it, and
        // restoreGlobalState puts it back.
        clip.bound(r);
        context->setClipRect(clip);
        const bool beside = icon && (iconPosition_ == IconPosition::kLeft || iconPosition_ == IconPosition::kRight);
        // Beside an icon the title area already starts or ends at the icon, so the title is drawn
        // left-aligned in it instead of with textAlignment_.
        context->drawString(title_, content, beside ? kLeftText : textAlignment_);
        context->restoreGlobalState();
    }
    setDirty(false);
}

}  // namespace VSTGUI
