#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/vstgui/ccolor.h"
#include "platform/vstgui/ccontrol.h"
#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/cfont_desc.h"
#include "platform/vstgui/control_styles.h"

namespace VSTGUI {

// A control that shows one line of text over a flat back and frame (or its
// background bitmap): by default its value, formatted with its precision.
// Style bits: kNoDrawStyle (no back, no frame), kNoFrame, kNoTextStyle,
// kShadowText, kRoundRectStyle. Text and value displays derive from it.
class CParamDisplay : public CControl {
public:
    using ValueToStringFunction = std::function<bool(float value, std::string& result, CParamDisplay* display)>;

    explicit CParamDisplay(const CRect& size, CBitmap* background = nullptr, std::int32_t style = 0);
    CParamDisplay(const CParamDisplay& other);

    virtual void setFont(CFontRef font);
    CFontRef getFont() const { return font_; }
    virtual void setFontColor(const CColor& color);
    CColor getFontColor() const { return fontColor_; }
    virtual void setBackColor(const CColor& color);
    CColor getBackColor() const { return backColor_; }
    virtual void setFrameColor(const CColor& color);
    CColor getFrameColor() const { return frameColor_; }
    virtual void setShadowColor(const CColor& color);
    CColor getShadowColor() const { return shadowColor_; }
    // 0 draws no frame.
    virtual void setFrameWidth(const CCoord& width);
    CCoord getFrameWidth() const { return frameWidth_; }
    // Space between the view's edges and its text, on each side.
    virtual void setTextInset(const CPoint& inset);
    CPoint getTextInset() const { return textInset_; }
    virtual void setHoriAlign(CHoriTxtAlign align);
    CHoriTxtAlign getHoriAlign() const { return horiAlign_; }
    // Corner radius of back and frame with kRoundRectStyle; derived
    // controls may give it a meaning of their own.
    virtual void setRoundRectRadius(const CCoord& radius);
    CCoord getRoundRectRadius() const { return roundRectRadius_; }
    virtual void setStyle(std::int32_t style);
    std::int32_t getStyle() const { return style_; }
    void setAntialias(bool antialias);
    bool getAntialias() const { return antialias_; }
    // Digits after the point of the shown value.
    void setPrecision(std::uint8_t precision);
    std::uint8_t getPrecision() const { return precision_; }
    // Replaces the number formatting; a function that answers false falls back to it.
    void setValueToStringFunction(ValueToStringFunction function);

    void draw(CDrawContext* context) override;
    CView* newCopy() const override { return new CParamDisplay(*this); }

    // The back: `newBack`, else the background bitmap, else the back colour
    // and the frame as the style says.
    virtual void drawBack(CDrawContext* context, CBitmap* newBack = nullptr);
    // One line of text in the font and font colour, aligned inside the view
    // less its text inset, clipped to that area.
    virtual void drawPlatformText(CDrawContext* context, const std::string& text);
    virtual void drawPlatformText(CDrawContext* context, const std::string& text, const CRect& area);
    // The view less the text inset, where the text goes.
    CRect getTextRect() const;
    // The text for a value: the value function's, or the number.
    std::string valueToString(float value);

protected:
    // Called after any setting that changes the look.
    virtual void drawStyleChanged();

private:
    SharedPointer<CFontDesc> font_;
    CColor fontColor_{200, 200, 200, 255};
    CColor backColor_{35, 35, 35, 255};
    CColor frameColor_{100, 100, 100, 255};
    CColor shadowColor_{0, 0, 0, 255};
    CCoord frameWidth_ = 1;
    CPoint textInset_;
    CHoriTxtAlign horiAlign_ = kCenterText;
    CCoord roundRectRadius_ = 6;
    std::int32_t style_;
    bool antialias_ = true;
    std::uint8_t precision_ = 2;
    ValueToStringFunction valueToString_;
};

}  // namespace VSTGUI
