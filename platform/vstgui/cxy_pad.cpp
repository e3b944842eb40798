/*
 * Packs a pad's x and y into one control value and unpacks it again, maps pointer positions to
 * that value, and draws a round handle at the unpacked position. A press starts one edit, moves
 * follow the pointer while dragging, and a release or cancel ends the edit; the wheel makes a
 * whole edit in one step. The handle area, not the whole view, is where positions are measured, so
 * drawing and hit testing agree.
 */
#include "platform/vstgui/cxy_pad.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

CXYPad::CXYPad(const CRect& size) : CParamDisplay(size) {
    setWantsFocus(false);
    setRoundRectRadius(12);
    // x = 1 packs to more than 1: the range ends where (1, 1) lies, so that
    // the right edge keeps its y.
    setMax(calculateValue(1, 1));
    // Packs to 0.5 + 500 * 0.0000001 = 0.50005, the handle's resting place in the middle.
    const float centre = calculateValue(0.5f, 0.5f);
    setDefaultValue(centre);
    setValue(centre);
}

float CXYPad::calculateValue(float x, float y) {
    // Example: (0.25, 0.5) gives 0.25 + 500 * 0.0000001 = 0.25005. The y part is at most 0.0001,
    // which adds only 0.1 to value * 1000, so it never changes how x rounds back.
    x = std::floor(x * 1000.f + 0.5f) * 0.001f;
    y = std::floor(y * 1000.f + 0.5f) * 0.0000001f;
    return x + y;
}

void CXYPad::calculateXY(float value, float& x, float& y) {
    x = std::floor(value * 1000.f + 0.5f) * 0.001f;
    // Example: 0.25005 gives x = floor(250.05 + 0.5) / 1000 = 0.25, and the remainder 0.00005
    // times 10000000 gives 500, so y = 0.5.
    y = std::floor((value - x) * 10000000.f + 0.5f) * 0.001f;
}

void CXYPad::boundValues(float& x, float& y) {
    x = std::clamp(x, 0.f, 1.f);
    y = std::clamp(y, 0.f, 1.f);
}

CRect CXYPad::getHandleArea() const {
    CRect r = getViewSize();
    const CCoord handle = getRoundRectRadius();
    // The max keeps the area from turning inside out when the view is smaller than the handle.
    r.right = std::max(r.left, r.right - handle);
    r.bottom = std::max(r.top, r.bottom - handle);
    return r;
}

float CXYPad::valueAt(const CPoint& where) const {
    const CRect area = getHandleArea();
    const CCoord half = getRoundRectRadius() / 2;
    // Taking off half a handle puts the handle's centre under the pointer. Example: area 0 to 100
    // wide, radius 12, pointer at 56: (56 - 6) / 100 = 0.5. An empty area gives the middle.
    float x = area.getWidth() > 0 ? static_cast<float>((where.x - half - area.left) / area.getWidth()) : 0.5f;
    float y = area.getHeight() > 0 ? static_cast<float>((where.y - half - area.top) / area.getHeight()) : 0.5f;
    boundValues(x, y);
    return calculateValue(x, y);
}

void CXYPad::draw(CDrawContext* context) {
    drawBack(context);
    float x, y;
    calculateXY(getValue(), x, y);
    boundValues(x, y);
    const CRect area = getHandleArea();
    const CCoord handle = getRoundRectRadius();
    const CCoord left = area.left + x * area.getWidth(), top = area.top + y * area.getHeight();
    context->saveGlobalState();
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    context->setLineWidth(getFrameWidth());
    context->setFillColor(getFontColor());
    context->setFrameColor(getFrameColor());
    // The stroke is drawn only when there is a frame width, so a zero width shows a plain filled
    // disc.
    context->drawEllipse(CRect(left, top, left + handle, top + handle),
                         getFrameWidth() > 0 ? kDrawFilledAndStroked : kDrawFilled);
    context->restoreGlobalState();
    setDirty(false);
}

CMouseEventResult CXYPad::onMouseDown(CPoint& where, const CButtonState& buttons) {
    // Modifiers do not reset a pad: what its default means is the derived pad's business.
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    dragging_ = true;
    // Kept so that a cancel can restore it.
    valueAtPress_ = getValue();
    // The edit opens before the first move, so the jump to the pointer is part of it.
    beginEdit();
    return onMouseMoved(where, buttons);
}

CMouseEventResult CXYPad::onMouseMoved(CPoint& where, const CButtonState&) {
    if (!dragging_) return kMouseEventNotHandled;
    const float value = valueAt(where);
    // Unchanged positions send no valueChanged and no redraw.
    if (value != getValue()) {
        setValue(value);
        valueChanged();
        invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult CXYPad::onMouseUp(CPoint&, const CButtonState&) {
    if (!dragging_) return kMouseEventNotHandled;
    dragging_ = false;
    // Closes the edit that onMouseDown opened.
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CXYPad::onMouseCancel() {
    if (!dragging_) return kMouseEventNotHandled;
    // A cancelled drag puts the handle back where the press found it.
    dragging_ = false;
    if (valueAtPress_ != getValue()) {
        setValue(valueAtPress_);
        valueChanged();
        invalid();
    }
    endEdit();
    return kMouseEventHandled;
}

bool CXYPad::onWheel(const CPoint&, const CMouseWheelAxis& axis, const float& distance, const CButtonState& buttons) {
    // Returning false leaves a zero-distance wheel event unhandled.
    if (distance == 0) return false;
    float x, y;
    calculateXY(getValue(), x, y);
    // The wheel turned away from the user moves the handle up (or left).
    const float step = distance * getWheelInc();
    if (axis == kMouseWheelAxisX || (buttons & kShift))
        x -= step;
    else
        y -= step;
    boundValues(x, y);
    const float value = calculateValue(x, y);
    // At an edge the clamp leaves the value as it is; the event is still taken and no edit is
    // opened. Example: y = 0.5, distance 1, increment 0.1 gives y = 0.4.
    if (value == getValue()) return true;
    beginEdit();
    setValue(value);
    valueChanged();
    endEdit();
    invalid();
    return true;
}

}  // namespace VSTGUI
