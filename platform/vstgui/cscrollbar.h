#pragma once
#include <cstdint>

#include "platform/vstgui/ccolor.h"
#include "platform/vstgui/ccontrol.h"

namespace VSTGUI {

// A scrollbar: a track with a scroller whose length shows the visible part
// of the scrolled area and whose place shows the value, 0 at the start (left
// or top) and 1 at the end. While the whole area is visible the scroller
// fills the track. Dragging the scroller, a click on the track (one
// page) and the mouse wheel (getWheelInc per step) change the value, each as
// one edit that tells the listener.
class CScrollbar : public CControl {
public:
    enum ScrollbarDirection { kHorizontal, kVertical };

    // scrollSize: the whole scrolled area; its visible part starts as long as the scrollbar.
    CScrollbar(const CRect& size, IControlListener* listener, std::int32_t tag, ScrollbarDirection direction,
               const CRect& scrollSize);
    CScrollbar(const CScrollbar& other);

    ScrollbarDirection getDirection() const { return direction_; }
    void setScrollSize(const CRect& size);
    const CRect& getScrollSize() const { return scrollSize_; }
    // Length of the visible part of the scrolled area along the scrollbar.
    void setVisibleSize(CCoord length);
    CCoord getVisibleSize() const { return visibleSize_; }
    // Recomputes the scroller after the sizes or the value changed, and redraws.
    virtual void onVisualChange();
    // The scroller, in the scrollbar's parent's coordinates (those of getViewSize).
    CRect getScrollerRect() const;
    // True when the scrolled area is longer than its visible part.
    bool canScroll() const;

    void setBackgroundColor(const CColor& color);
    CColor getBackgroundColor() const { return backgroundColor_; }
    void setFrameColor(const CColor& color);
    CColor getFrameColor() const { return frameColor_; }
    void setScrollerColor(const CColor& color);
    CColor getScrollerColor() const { return scrollerColor_; }

    void draw(CDrawContext* context) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    CView* newCopy() const override { return new CScrollbar(*this); }

private:
    CCoord along(const CPoint& p) const { return direction_ == kHorizontal ? p.x : p.y; }
    CCoord trackLength() const;
    CCoord scrollerLength() const;
    // Sets the value from the user as one step of an edit that is open.
    void userValue(float value);

    ScrollbarDirection direction_;
    CRect scrollSize_;
    CCoord visibleSize_;
    CColor backgroundColor_{36, 36, 36, 255};
    CColor frameColor_{36, 36, 36, 255};
    CColor scrollerColor_{96, 96, 96, 255};
    bool dragging_ = false;
    CCoord dragStart_ = 0;
    float dragStartValue_ = 0;
};

}  // namespace VSTGUI
