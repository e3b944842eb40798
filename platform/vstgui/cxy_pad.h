#pragma once
#include "platform/vstgui/cparam_display.h"

namespace VSTGUI {

// A two-dimensional pad: a handle on a square (or any rectangle) whose x
// and y, each 0 to 1 from the left and from the top, are packed into the one
// control value (see calculateValue). The handle is a ring as wide as the
// round-rect radius (the handle size), in the frame colour with the frame
// width, filled with the font colour; its centre stays half a handle inside
// the edges, so the handle area is the view less the handle size. A left
// press (whatever the modifiers) moves the handle to the pointer and drags
// it, as one edit; a cancelled drag puts it back. The wheel moves y (x with
// Shift or a sideways wheel) by the wheel increment.
class CXYPad : public CParamDisplay {
public:
    explicit CXYPad(const CRect& size = CRect(0, 0, 0, 0));
    CXYPad(const CXYPad& other) = default;

    // x and y rounded to thousandths: x in the first three decimals, y in
    // the next four (value = x + y / 10000). The value's range is 0 to the
    // packing of (1, 1).
    static float calculateValue(float x, float y);
    static void calculateXY(float value, float& x, float& y);

    // Where the handle's top left travels: the view less the handle size.
    CRect getHandleArea() const;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    CView* newCopy() const override { return new CXYPad(*this); }

protected:
    static void boundValues(float& x, float& y);
    // The packed value for a pointer at `where` (the handle's centre goes there).
    float valueAt(const CPoint& where) const;

private:
    bool dragging_ = false;
    float valueAtPress_ = 0;
};

}  // namespace VSTGUI
