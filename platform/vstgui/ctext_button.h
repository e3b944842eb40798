#pragma once
#include <cstdint>
#include <string>

#include "platform/vstgui/ccontrol.h"
#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/cfont_desc.h"

namespace VSTGUI {

// A push button with a title and an optional icon, drawn flat (or with its
// background bitmap). A click is a press and a release inside; moving out
// while pressed takes the press back until the pointer comes back in, and a
// release outside or a cancel clicks nothing. Each click is one edit with
// exactly one valueChanged:
// - kKickStyle: with value 1 (the maximum); the value falls back to 0 after it;
// - kOnOffStyle: with the toggled value, which stays.
// While pressed inside, the value shows what the click would give.
class CTextButton : public CControl {
public:
    enum Style { kKickStyle = 0, kOnOffStyle = 1 };
    enum class IconPosition { kLeft, kRight, kCenterAbove, kCenterBelow };

    CTextButton(const CRect& size, IControlListener* listener = nullptr, std::int32_t tag = -1,
                const char* title = nullptr, std::int32_t style = kKickStyle);
    CTextButton(const CTextButton& other);

    void setTitle(const std::string& title);
    const std::string& getTitle() const { return title_; }
    void setStyle(Style style);
    Style getStyle() const { return style_; }
    void setFont(CFontRef font);
    CFontRef getFont() const { return font_; }
    // The icon is drawn at its own size; the highlighted one (when set)
    // while the button is pressed or on.
    virtual void setIcon(CBitmap* icon);
    CBitmap* getIcon() const { return icon_; }
    virtual void setIconHighlighted(CBitmap* icon);
    CBitmap* getIconHighlighted() const { return iconHighlighted_; }
    void setIconPosition(IconPosition position);
    IconPosition getIconPosition() const { return iconPosition_; }
    // Space between icon and title, and between the content and the edges.
    void setTextMargin(CCoord margin);
    CCoord getTextMargin() const { return textMargin_; }
    void setTextAlignment(CHoriTxtAlign align);
    CHoriTxtAlign getTextAlignment() const { return textAlignment_; }

    // Flat look, normal and highlighted (pressed or on).
    void setTextColor(const CColor& c);
    CColor getTextColor() const { return textColor_; }
    void setTextColorHighlighted(const CColor& c);
    CColor getTextColorHighlighted() const { return textColorHighlighted_; }
    void setBackColor(const CColor& c);
    CColor getBackColor() const { return backColor_; }
    void setBackColorHighlighted(const CColor& c);
    CColor getBackColorHighlighted() const { return backColorHighlighted_; }
    void setFrameColor(const CColor& c);
    CColor getFrameColor() const { return frameColor_; }
    void setFrameColorHighlighted(const CColor& c);
    CColor getFrameColorHighlighted() const { return frameColorHighlighted_; }
    void setFrameWidth(CCoord width);
    CCoord getFrameWidth() const { return frameWidth_; }
    void setRoundRadius(CCoord radius);
    CCoord getRoundRadius() const { return roundRadius_; }

    // True between a press and its release or cancel.
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    // Pressed inside or on: the highlighted look.
    bool isHighlighted() const { return getValue() > getMin() + getRange() / 2; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    // Return or Space clicks a focused button.
    std::int32_t onKeyDown(VstKeyCode& code) override;
    CView* newCopy() const override { return new CTextButton(*this); }

private:
    void startClick();
    void finishClick(bool click);

    std::string title_;
    Style style_;
    SharedPointer<CFontDesc> font_;
    SharedPointer<CBitmap> icon_;
    SharedPointer<CBitmap> iconHighlighted_;
    IconPosition iconPosition_ = IconPosition::kLeft;
    CCoord textMargin_ = 4;
    CHoriTxtAlign textAlignment_ = kCenterText;
    CColor textColor_{200, 200, 200, 255};
    CColor textColorHighlighted_{255, 255, 255, 255};
    CColor backColor_{64, 64, 64, 255};
    CColor backColorHighlighted_{26, 130, 0, 255};
    CColor frameColor_{100, 100, 100, 255};
    CColor frameColorHighlighted_{120, 120, 120, 255};
    CCoord frameWidth_ = 1;
    CCoord roundRadius_ = 4;
    bool pressed_ = false;
    bool hovered_ = false;
    float entryValue_ = 0;
    float clickValue_ = 1;
};

}  // namespace VSTGUI
