/*
 * Implements the side-panel slider's drawing, its optional logarithmic mapping between value and
 * handle position, right-click reset and switchable wheel handling. normalize and
 * setValueNormalized are inverses, so the handle drawn by draw and the value set by dragging
 * agree. draw paints the default tick, the rounded track, the handle and then the text line, in
 * that order, so the text sits on top.
 */
#include "effect/controls/czt_rounded_grey_slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/cdraw_context.h"

namespace zt1 {

using namespace VSTGUI;

namespace {

// Offsets in points from the view's top or bottom edges that lay out the track, text line and
// default tick.
constexpr CCoord kTrackTop = 14;
constexpr CCoord kTrackBottomInset = 4;
constexpr CCoord kTextHeight = 10;
constexpr CCoord kTickTop = 10;
constexpr CColor kTrackFill{35, 35, 35, 255};
constexpr CColor kLineGrey{100, 100, 100, 255};
constexpr CColor kCaptionGrey{150, 150, 150, 255};
constexpr CColor kValueWhite{255, 255, 255, 255};

// Formats the value as a double followed by the unit string; output longer than the 96-byte buffer
// is cut short by snprintf.
std::string number(const char* format, float value, const std::string& unit)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value), unit.c_str());
    return buffer;
}

}  // namespace

CZTRoundedGreySlider::CZTRoundedGreySlider(const CRect& size, IControlListener* listener, std::int32_t tag,
                                           std::int32_t handleMinPos, std::int32_t handleMaxPos, std::string text,
                                           CBitmap* handle, const CPoint& offset, std::int32_t style)
    : CHorizontalSlider(size, listener, tag, handleMinPos, handleMaxPos, handle, nullptr, offset, style)
    , label(std::move(text))
    , font(makeOwned<CFontDesc>("Arial", 10))
{
    // Touch mode only moves the handle when the press lands on it.
    setMode(kTouchMode);
    // Shifts the handle down so it rides on the track, which starts kTrackTop points below the
    // view's top.
    setOffsetHandle(CPoint(0, kTrackTop));
}

float CZTRoundedGreySlider::normalize(float value) const
{
    // A zero range would divide by zero; every value then maps to the left end.
    if (getRange() == 0) return 0;
    const float n = (value - getMin()) / getRange();
    if (!logFactor) return n;
    const float k = *logFactor;
    // With k = 9 and n = 0.5 this gives log(5.5) / log(10), about 0.74, so the lower half of the
    // range takes about three quarters of the travel.
    return std::log(k * n + 1) / std::log(k + 1);
}

void CZTRoundedGreySlider::setValueNormalized(float value)
{
    // Positions outside [0, 1] are clamped before mapping back to a value.
    float x = std::clamp(value, 0.f, 1.f);
    if (logFactor) {
        const float k = *logFactor;
        // Inverse of normalize: with k = 9 and x = 0.74, (10^0.74 - 1) / 9 is about 0.5.
        x = (std::pow(k + 1, x) - 1) / k;
    }
    setValue(getMin() + getRange() * x);
}

float CZTRoundedGreySlider::getValueNormalized() const { return normalize(getValue()); }

void CZTRoundedGreySlider::draw(CDrawContext* context)
{
    const CRect r = getViewSize();
    const CRect track(r.left, r.top + kTrackTop, r.right, r.bottom - kTrackBottomInset);

    if (drawDefaultMarker) {
        // The tick goes through the centre of the handle rectangle the default value would have,
        // so it tracks the log mapping too.
        const CCoord x = calculateHandleRect(normalize(getDefaultValue())).getCenter().x;
        context->setLineStyle(kLineSolid);
        context->setLineWidth(2);
        context->setFrameColor(kLineGrey);
        context->drawLine(CPoint(x, r.top + kTickTop), CPoint(x, r.bottom));
    }

    context->setDrawMode(kAliasing);
    // A corner radius of half the track's height makes the ends semicircles.
    auto path = context->createRoundRectGraphicsPath(track, track.getHeight() / 2);
    context->setFillColor(kTrackFill);
    context->drawGraphicsPath(path, CDrawContext::kPathFilled);
    context->setFrameColor(kLineGrey);
    context->setLineWidth(1);
    context->drawGraphicsPath(path, CDrawContext::kPathStroked);

    if (CBitmap* handle = getHandle())
        handle->draw(context, calculateHandleRect(getValueNormalized()), CPoint(0, 0), 1.f);

    context->setFont(font);
    context->setDrawMode(kAntiAliasing);
    const std::string name = label + ":";
    const CRect labelArea(r.left, r.top, r.left + 100, r.top + kTextHeight);
    context->setFontColor(kCaptionGrey);
    // The maximum is right-aligned in the last 50 points of the text line.
    context->drawString(number("%.2f%s", getMax(), unit), CRect(r.right - 50, r.top, r.right, r.top + kTextHeight),
                        kRightText, true);
    context->drawString(name, labelArea, kLeftText, true);
    CRect valueArea = labelArea;
    // The value is drawn in white directly after the grey "label:" text, whose measured width
    // moves its left edge.
    valueArea.left += context->getStringWidth(name);
    context->setFontColor(kValueWhite);
    context->drawString(number(" %.2f%s", getValue(), unit), valueArea, kLeftText, true);
    setDirty(false);
}

CMouseEventResult CZTRoundedGreySlider::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // The base class handles the press first; the reset then overrides whatever value that press
    // set.
    const CMouseEventResult result = CHorizontalSlider::onMouseDown(where, buttons);
    if (rightClickReset && buttons.isRightButton()) {
        // beginEdit and endEdit around the change make the reset reach the listener as one edit.
        beginEdit();
        setValue(getDefaultValue());
        valueChanged();
        endEdit();
        invalid();
    }
    return result;
}

bool CZTRoundedGreySlider::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                   const CButtonState& buttons)
{
    // When the wheel is disabled the base handler is never called and the event is reported as
    // unhandled.
    return wheelEnabled && CHorizontalSlider::onWheel(where, axis, distance, buttons);
}

}  // namespace zt1
