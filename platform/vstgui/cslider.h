#pragma once
#include <cstdint>

#include "platform/vstgui/ccolor.h"
#include "platform/vstgui/ccontrol.h"
#include "platform/vstgui/control_styles.h"

namespace VSTGUI {

class CDrawContext;

// A control whose handle travels along a line. The travel is given by the
// handle's first and last position (its left or top edge) in the parent's
// coordinates, like the view's size, and moves with the view; the handle
// offset places the handle across the travel (and along it) relative to
// the view's top left. Style: kHorizontal or kVertical, and where the
// minimum lies (kLeft or kRight, kBottom or kTop).
//
// Mouse: a left press in kTouchMode must hit the handle, which then keeps
// its offset to the pointer; kFreeClickMode puts the handle's middle under
// the pointer first; kRelativeTouchMode moves the value by the pointer's
// way from anywhere. Shift drags finer (the zoom factor). A left click with
// CControl::kDefaultValueModifier sets the default value; the wheel steps by
// the wheel increment (a tenth of it with Shift). Every change goes through
// the virtual normalised value accessors, so that a derived slider can map
// the value its own way.
class CSlider : public CControl {
public:
    enum Mode { kTouchMode = 0, kRelativeTouchMode, kFreeClickMode };
    // How the slider is drawn without a background bitmap.
    enum DrawStyle : std::int32_t {
        kDrawFrame = 1 << 0,
        kDrawBack = 1 << 1,
        kDrawValue = 1 << 2,
        kDrawValueFromCenter = 1 << 3,
    };

    CSlider(const CRect& size, IControlListener* listener, std::int32_t tag, std::int32_t handleMinPos,
            std::int32_t handleMaxPos, CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
            std::int32_t style = kLeft | kHorizontal);
    CSlider(const CSlider& other);

    // First and last position of the handle's left (top) edge, parent coordinates.
    virtual void setHandleMinPos(CCoord pos);
    CCoord getHandleMinPos() const;
    virtual void setHandleMaxPos(CCoord pos);
    CCoord getHandleMaxPos() const;
    virtual void setOffsetHandle(const CPoint& offset);
    CPoint getOffsetHandle() const { return offsetHandle_; }
    // Source offset of the background bitmap.
    virtual void setOffset(const CPoint& offset);
    CPoint getOffset() const { return offset_; }
    virtual void setHandle(CBitmap* handle);
    CBitmap* getHandle() const { return handle_; }
    virtual void setStyle(std::int32_t style);
    std::int32_t getStyle() const { return style_; }
    bool isHorizontal() const { return !(style_ & kVertical); }
    virtual void setMode(Mode mode) { mode_ = mode; }
    Mode getMode() const { return mode_; }
    // How many times finer a Shift drag is.
    void setZoomFactor(float factor) { zoomFactor_ = factor > 0 ? factor : 1; }
    float getZoomFactor() const { return zoomFactor_; }

    void setDrawStyle(std::int32_t style);
    std::int32_t getDrawStyle() const { return drawStyle_; }
    void setBackColor(const CColor& c);
    CColor getBackColor() const { return backColor_; }
    void setFrameColor(const CColor& c);
    CColor getFrameColor() const { return frameColor_; }
    void setValueColor(const CColor& c);
    CColor getValueColor() const { return valueColor_; }
    void setHandleColor(const CColor& c);
    CColor getHandleColor() const { return handleColor_; }

    // The handle's rectangle (parent coordinates) for a normalised value.
    CRect calculateHandleRect(float normValue) const;
    // The handle's size: its bitmap's, or the flat handle's.
    CPoint getHandleSize() const;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    // Arrow keys step like the wheel when the slider has the focus.
    std::int32_t onKeyDown(VstKeyCode& code) override;
    CView* newCopy() const override { return new CSlider(*this); }

    bool isDragging() const { return dragging_; }

private:
    // Position along the travel (0 at the first position) of a normalised value, and back.
    CCoord along(const CPoint& p) const { return isHorizontal() ? p.x : p.y; }
    bool inverted() const { return isHorizontal() ? (style_ & kRight) != 0 : (style_ & kTop) == 0; }
    float normalizedAt(CCoord handlePos) const;
    void changeTo(float normValue);
    void stepBy(float step);

    CCoord minPos_;  // relative to the view's left (top)
    CCoord range_;
    CPoint offsetHandle_;
    CPoint offset_;
    SharedPointer<CBitmap> handle_;
    std::int32_t style_;
    Mode mode_ = kFreeClickMode;
    float zoomFactor_ = 10;
    std::int32_t drawStyle_ = kDrawBack | kDrawFrame | kDrawValue;
    CColor backColor_{35, 35, 35, 255};
    CColor frameColor_{100, 100, 100, 255};
    CColor valueColor_{26, 130, 0, 255};
    CColor handleColor_{200, 200, 200, 255};

    bool dragging_ = false;
    bool fine_ = false;
    CCoord grab_ = 0;           // pointer minus handle edge along the travel
    CPoint dragStart_;          // where a relative or fine drag started
    float dragStartValue_ = 0;  // normalised value there
    float editStartValue_ = 0;  // value when the press began (for a cancel)
};

// A slider along x; the editor's rows are these.
class CHorizontalSlider : public CSlider {
public:
    CHorizontalSlider(const CRect& size, IControlListener* listener, std::int32_t tag, std::int32_t handleMinPos,
                      std::int32_t handleMaxPos, CBitmap* handle, CBitmap* background,
                      const CPoint& offset = CPoint(0, 0), std::int32_t style = kLeft);
    CHorizontalSlider(const CHorizontalSlider& other) = default;
    CView* newCopy() const override { return new CHorizontalSlider(*this); }
};

// A slider along y, the minimum at the bottom unless kTop.
class CVerticalSlider : public CSlider {
public:
    CVerticalSlider(const CRect& size, IControlListener* listener, std::int32_t tag, std::int32_t handleMinPos,
                    std::int32_t handleMaxPos, CBitmap* handle, CBitmap* background,
                    const CPoint& offset = CPoint(0, 0), std::int32_t style = kBottom);
    CVerticalSlider(const CVerticalSlider& other) = default;
    CView* newCopy() const override { return new CVerticalSlider(*this); }
};

}  // namespace VSTGUI
