#pragma once
// The colour-wheel pad: a handle on a disc over the theme's picture. Its
// direction from the centre is the angle (degrees: up 0, left 90, down 180,
// right 270), its distance the strength (percent, 100 on the rim and beyond).

#include <cstdint>

#include "platform/vstgui/cxy_pad.h"

namespace zt1 {

// The kit's pad restricted to a disc: x and y stay packed into the value as
// the kit packs them (the centre is 0.50005); only clicks inside the disc
// reach it, a right click resets it to the centre as one edit, and the
// mouse wheel leaves it alone. The pad's own tag stays -1: the angle and the
// strength parameters have tags of their own.
class CZTColorWheelXYPad : public VSTGUI::CXYPad {
public:
    CZTColorWheelXYPad(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, std::int32_t angleTag,
                       std::int32_t strengthTag, VSTGUI::CBitmap* wheel);
    CZTColorWheelXYPad(const CZTColorWheelXYPad& other) = default;

    VSTGUI::CView* newCopy() const override { return new CZTColorWheelXYPad(*this); }
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    bool hitTest(const VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons = VSTGUI::CButtonState(-1)) override;
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
                 const VSTGUI::CButtonState& buttons) override;
    // Every change of the position, by mouse or by program, derives angle and
    // strength from it, except at the exact centre, where the angle is
    // undefined and both keep their values.
    void setValue(float value) override;
    // The handle size; the disc's radius follows it (with the frame width of
    // the moment).
    void setRoundRectRadius(const VSTGUI::CCoord& radius) override;

    virtual std::int32_t getAngleTag() const { return angleTag; }
    virtual std::int32_t getStrengthTag() const { return strengthTag; }
    // Move the handle; the position is rounded to thousandths, so the angle
    // and strength read back may differ a little from those set.
    virtual void setStrength(float percent);
    virtual void setAngle(float degrees);
    virtual float getStrength() const { return strength; }
    virtual float getAngle() const { return angle; }

    // Radius of the usable disc in units of half the handle area (1 reaches
    // the middle of each edge).
    float getWheelRadius() const { return wheelRadius; }

private:
    void updateWheelRadius(VSTGUI::CCoord handleSize);
    void moveTo(double sinAngle, double cosAngle, float k);

    float wheelRadius = 1;
    std::int32_t angleTag;
    std::int32_t strengthTag;
    float angle = 0;
    float strength = 0;
};

}  // namespace zt1
