/*
 * Restricts the kit's XY pad to a disc and keeps angle and strength in step with its packed
 * position. setValue derives both from the position. setAngle and setStrength work the other way
 * through moveTo, which rounds the position and passes it back through setValue. The disc radius
 * comes from the width, the handle size and the frame width.
 */
#include "effect/controls/czt_color_wheel_xy_pad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/vstgui/cdraw_context.h"

namespace zt1 {

using namespace VSTGUI;

namespace {

constexpr CCoord kHandleSize = 12;
constexpr CCoord kFrameWidth = 2.5;

// Centred offsets in [-1, 1] of a packed value.
void offsets(float value, float& dx, float& dy)
{
    float x, y;
    CXYPad::calculateXY(value, x, y);
    // For example, x = 0.75 gives dx = 0.5, and y = 0.5 gives dy = 0.
    dx = 2 * (x - 0.5f);
    dy = 2 * (y - 0.5f);
}

}  // namespace

CZTColorWheelXYPad::CZTColorWheelXYPad(const CRect& size, IControlListener* listener, std::int32_t angleTag,
                                       std::int32_t strengthTag, CBitmap* wheel)
    : CXYPad(size), angleTag(angleTag), strengthTag(strengthTag)
{
    setListener(listener);
    if (wheel) setBackground(wheel);
    setFrameWidth(kFrameWidth);
    CXYPad::setRoundRectRadius(kHandleSize);
    updateWheelRadius(kHandleSize);
    // The centre packs to 0.50005, which becomes both the default and the starting value.
    const float centre = calculateValue(0.5f, 0.5f);
    setDefaultValue(centre);
    setValue(centre);
    setFontColor(CColor(255, 255, 255, 0));
}

void CZTColorWheelXYPad::updateWheelRadius(CCoord handleSize)
{
    const CCoord w = getWidth();
    // With width 200, handle 12 and frame 2.5, the radius is (200 - 4.75) / 200 = 0.97625. A zero
    // width leaves the radius unchanged.
    if (w > 0) wheelRadius = static_cast<float>((w - (handleSize - getFrameWidth()) * 0.5) / w);
}

void CZTColorWheelXYPad::setRoundRectRadius(const CCoord& radius)
{
    CXYPad::setRoundRectRadius(radius);
    updateWheelRadius(getRoundRectRadius());
}

void CZTColorWheelXYPad::setValue(float value)
{
    CControl::setValue(value);
    float dx, dy;
    offsets(getValue(), dx, dy);
    if (dx == 0 && dy == 0) return;
    // Puts 0 at up and 90 at left: dx = -1 with dy = 0 gives pi / 2. Negative results wrap by
    // adding 2 pi.
    float a = std::atan2(-dx, -dy);
    if (a < 0) a += 6.2831855f;
    angle = static_cast<float>(a * 180.0 / std::numbers::pi);
    strength = std::min(1.f, std::sqrt(dx * dx + dy * dy) / wheelRadius) * 100;
}

// The packed position at (sin, cos) times k around the centre, through
// setValue, so that angle and strength come from the rounded position.
void CZTColorWheelXYPad::moveTo(double sinAngle, double cosAngle, float k)
{
    // Rounds each axis to a whole number in 0..1000 and packs x as thousandths and y below them.
    // The centre gives 500 * 0.001 + 500 * 0.0000001 = 0.50005.
    const float ix = std::floor((static_cast<float>(sinAngle) * k + 1) * 0.5f * 1000 + 0.5f);
    const float iy = std::floor((static_cast<float>(cosAngle) * k + 1) * 0.5f * 1000 + 0.5f);
    setValue(ix * 0.001f + iy * 0.0000001f);
    invalid();
}

void CZTColorWheelXYPad::setAngle(float degrees)
{
    if (degrees == getAngle()) return;
    // Stored before moving because at strength 0 the handle lands on the centre, where setValue
    // keeps the angle, so this assignment is what remembers it.
    angle = degrees;
    const float r = degrees * 0.017453292f;
    // The factor is negative because up and left lie at smaller coordinates: at 90 degrees sin is
    // 1 and the handle moves left.
    moveTo(std::sin(r), std::cos(r), -(getStrength() * wheelRadius * 0.01f));
}

void CZTColorWheelXYPad::setStrength(float percent)
{
    if (percent == getStrength()) return;
    // Assigned before moving for the same reason as the angle: a strength of 0 lands on the
    // centre.
    strength = percent;
    const double r = getAngle() * std::numbers::pi / 180.0;
    moveTo(std::sin(r), std::cos(r), -(wheelRadius * 0.01f * percent));
}

bool CZTColorWheelXYPad::hitTest(const CPoint& where, const CButtonState& buttons)
{
    const CRect& r = getViewSize();
    if (!(r.getWidth() > 0) || !(r.getHeight() > 0)) return false;
    const CPoint c = r.getCenter();
    const double u = (where.y - c.y) / (r.getHeight() / 2), v = (where.x - c.x) / (r.getWidth() / 2);
    // Written as a negated <= so that a NaN distance also rejects the click.
    if (!(std::sqrt(u * u + v * v) <= wheelRadius)) return false;
    return CView::hitTest(where, buttons);
}

CMouseEventResult CZTColorWheelXYPad::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Applies only when the pad is away from the default. Angle and strength are zeroed by hand
    // because setValue leaves them unchanged at the centre.
    if (buttons.getButtonState() == kRButton && getValue() != getDefaultValue()) {
        beginEdit();
        setValue(getDefaultValue());
        angle = 0;
        strength = 0;
        valueChanged();
        invalid();
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    return CXYPad::onMouseDown(where, buttons);
}

bool CZTColorWheelXYPad::onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
    // Not consumed, so scrolling never moves the handle.
    return false;
}

void CZTColorWheelXYPad::draw(CDrawContext* context)
{
    drawBack(context);
    float x, y;
    calculateXY(getValue(), x, y);
    const float dx = 2 * (x - 0.5f), dy = 2 * (y - 0.5f);
    if (std::sqrt(dx * dx + dy * dy) > wheelRadius) {
        // Beyond the disc the handle stays on its rim, in the same direction.
        const float a = std::atan2(-dy, dx);
        x = (std::cos(a) * wheelRadius + 1) * 0.5f;
        y = (1 - std::sin(a) * wheelRadius) * 0.5f;
    }
    const CRect& r = getViewSize();
    const CCoord hs = getRoundRectRadius();
    // x and y in [0, 1] span the width and height minus the handle size, which keeps the handle
    // inside the view.
    const CCoord left = r.left + x * (r.getWidth() - hs), top = r.top + y * (r.getHeight() - hs);
    context->setLineWidth(getFrameWidth());
    context->setFillColor(getFontColor());
    context->setFrameColor(getFrameColor());
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    context->drawEllipse(CRect(left, top, left + hs, top + hs), kDrawFilledAndStroked);
    setDirty(false);
}

}  // namespace zt1
