/*
 * Implements a slider control whose handle moves along one axis between two positions, turning
 * pointer, wheel and key input into a normalised value and drawing either bitmaps or a flat track
 * and handle. The travel is stored as minPos_, an offset from the view's left or top edge, plus
 * range_, so it follows the view when the view moves. calculateHandleRect maps a value to a handle
 * rectangle and normalizedAt maps a handle position back. A drag runs onMouseDown, then
 * onMouseMoved calls, then onMouseUp or onMouseCancel, sharing dragging_, fine_, grab_ and the
 * drag start fields; changeTo and stepBy tell the listener only when the value really moves.
 */
#include "platform/vstgui/cslider.h"

#include <algorithm>
#include <cmath>

#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/cdraw_context.h"

namespace VSTGUI {

namespace {
// Size of the flat handle along the travel when there is no handle bitmap.
constexpr CCoord kFlatHandleLength = 10;
// Largest thickness of the flat track across the travel; a thinner view limits it further in draw.
constexpr CCoord kTrackThickness = 6;
// Outline colour of the flat handle drawn when there is no handle bitmap.
constexpr CColor kHandleEdge{30, 30, 30, 255};
}  // namespace

CSlider::CSlider(const CRect& size, IControlListener* listener, std::int32_t tag, std::int32_t handleMinPos,
                 std::int32_t handleMaxPos, CBitmap* handle, CBitmap* background, const CPoint& offset,
                 std::int32_t style)
    : CControl(size, listener, tag, background), offset_(offset), handle_(handle), style_(style) {
    // With neither direction bit set the slider is horizontal; with both set, isHorizontal reports
    // vertical because it tests only kVertical.
    if (!(style_ & (kHorizontal | kVertical))) style_ |= kHorizontal;
    const CCoord origin = isHorizontal() ? size.left : size.top;
    // Example: a view with left 100 and handle positions 110 to 190 stores minPos_ 10 and range_
    // 80, so after the view moves to left 200, getHandleMinPos returns 210.
    minPos_ = handleMinPos - origin;
    range_ = static_cast<CCoord>(handleMaxPos) - handleMinPos;
}

// A copy is not being dragged.
CSlider::CSlider(const CSlider& o)
    : CControl(o)
    , minPos_(o.minPos_)
    , range_(o.range_)
    , offsetHandle_(o.offsetHandle_)
    , offset_(o.offset_)
    , handle_(o.handle_)
    , style_(o.style_)
    , mode_(o.mode_)
    , zoomFactor_(o.zoomFactor_)
    , drawStyle_(o.drawStyle_)
    , backColor_(o.backColor_)
    , frameColor_(o.frameColor_)
    , valueColor_(o.valueColor_)
    , handleColor_(o.handleColor_) {}

CCoord CSlider::getHandleMinPos() const { return (isHorizontal() ? getViewSize().left : getViewSize().top) + minPos_; }

CCoord CSlider::getHandleMaxPos() const { return getHandleMinPos() + range_; }

void CSlider::setHandleMinPos(CCoord pos) {
    // The last position is read before minPos_ changes so it stays put and only the length
    // changes; e.g. travel 110 to 190 with a new first position of 130 leaves range_ 60.
    const CCoord max = getHandleMaxPos();
    minPos_ = pos - (isHorizontal() ? getViewSize().left : getViewSize().top);
    range_ = max - pos;
    invalid();
}

void CSlider::setHandleMaxPos(CCoord pos) {
    // The first position stays and only range_ changes.
    range_ = pos - getHandleMinPos();
    invalid();
}

void CSlider::setOffsetHandle(const CPoint& offset) {
    offsetHandle_ = offset;
    invalid();
}

void CSlider::setOffset(const CPoint& offset) {
    offset_ = offset;
    invalid();
}

void CSlider::setHandle(CBitmap* handle) {
    handle_ = handle;
    invalid();
}

void CSlider::setStyle(std::int32_t style) {
    // The travel stays where it is on screen.
    const CCoord min = getHandleMinPos();
    style_ = style;
    if (!(style_ & (kHorizontal | kVertical))) style_ |= kHorizontal;
    // getHandleMinPos was read under the old style because switching direction changes whether the
    // origin is the view's left or top edge; the same position is re-expressed against the new
    // origin here.
    minPos_ = min - (isHorizontal() ? getViewSize().left : getViewSize().top);
    invalid();
}

void CSlider::setDrawStyle(std::int32_t style) {
    drawStyle_ = style;
    invalid();
}
void CSlider::setBackColor(const CColor& c) {
    backColor_ = c;
    invalid();
}
void CSlider::setFrameColor(const CColor& c) {
    frameColor_ = c;
    invalid();
}
void CSlider::setValueColor(const CColor& c) {
    valueColor_ = c;
    invalid();
}
void CSlider::setHandleColor(const CColor& c) {
    handleColor_ = c;
    invalid();
}

CPoint CSlider::getHandleSize() const {
    // Without a non-empty bitmap, the flat handle is kFlatHandleLength along the travel and fills
    // the view across it less offsetHandle_ on both sides, never below zero; e.g. a horizontal
    // view 20 high with offsetHandle_.y 3 gives 10 by 14.
    if (handle_ && !handle_->isEmpty()) return handle_->getSize();
    const CRect& r = getViewSize();
    return isHorizontal() ? CPoint(kFlatHandleLength, std::max(0.0, r.getHeight() - 2 * offsetHandle_.y))
                          : CPoint(std::max(0.0, r.getWidth() - 2 * offsetHandle_.x), kFlatHandleLength);
}

CRect CSlider::calculateHandleRect(float normValue) const {
    // Out-of-range values are clamped, and an inverted slider puts value 0 at the last position.
    // Example: view left 100, minPos_ 10, range_ 80 and value 0.25 give a left edge of 130 plus
    // offsetHandle_.x, or 170 plus it when inverted.
    const float n = std::clamp(normValue, 0.f, 1.f);
    const CCoord t = inverted() ? 1 - n : n;
    const CRect& r = getViewSize();
    const CPoint s = getHandleSize();
    CRect h(0, 0, s.x, s.y);
    if (isHorizontal())
        h.offset(r.left + minPos_ + t * range_ + offsetHandle_.x, r.top + offsetHandle_.y);
    else
        h.offset(r.left + offsetHandle_.x, r.top + minPos_ + t * range_ + offsetHandle_.y);
    return h;
}

float CSlider::normalizedAt(CCoord handlePos) const {
    // A zero-length travel cannot map a position, so the current value is kept and no division by
    // zero happens.
    if (range_ == 0) return getValueNormalized();
    // Inverse of calculateHandleRect, including the handle offset along the travel: with first
    // position 110, offset 0 and range_ 80, an edge at 150 gives 0.5, and edges beyond either end
    // clamp to 0 or 1.
    const CCoord first = getHandleMinPos() + (isHorizontal() ? offsetHandle_.x : offsetHandle_.y);
    const CCoord t = std::clamp((handlePos - first) / range_, 0.0, 1.0);
    return static_cast<float>(inverted() ? 1 - t : t);
}

void CSlider::changeTo(float normValue) {
    // The plain value is compared, so a change that leaves getValue as it was, such as pushing
    // past an end, sends nothing; callers wrap this in beginEdit and endEdit.
    const float before = getValue();
    setValueNormalized(std::clamp(normValue, 0.f, 1.f));
    if (getValue() != before) {
        valueChanged();
        invalid();
    }
}

CMouseEventResult CSlider::onMouseDown(CPoint& where, const CButtonState& buttons) {
    // A press of another button during a drag is swallowed so the drag continues.
    if (dragging_) return kMouseEventHandled;
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    // A default-value click ends here without starting an edit or a drag.
    if (checkDefaultValue(buttons)) {
        invalid();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    const CRect handle = calculateHandleRect(getValueNormalized());
    const CCoord handleEdge = along(handle.getTopLeft());
    const CCoord handleLength = along(handle.getSize());
    // In touch mode a press beside the handle is consumed but starts nothing, and no move or up
    // events follow.
    if (mode_ == kTouchMode && !handle.pointInside(where)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    editStartValue_ = getValue();
    dragStart_ = where;
    dragStartValue_ = getValueNormalized();
    fine_ = (buttons & kShift) != 0;
    // A press inside the handle keeps the pointer's offset from the handle edge, so the handle
    // does not jump. In free-click mode a press outside uses half the handle length, centring the
    // handle on the pointer: with first position 110, range_ 80 and a handle 10 long, a press at
    // 160 gives grab_ 5 and value (155 - 110) / 80 = 0.5625.
    grab_ = mode_ == kFreeClickMode && !handle.pointInside(where) ? handleLength / 2 : along(where) - handleEdge;
    dragging_ = true;
    // The edit begins before the free-click jump so that the jump is part of the edit that
    // onMouseUp or onMouseCancel ends.
    beginEdit();
    if (mode_ == kFreeClickMode && !fine_) changeTo(normalizedAt(along(where) - grab_));
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    if (!dragging_) return kMouseEventNotHandled;
    // Moves after the left button is released are accepted but ignored until the up event.
    if (!buttons.isLeftButton()) return kMouseEventHandled;
    const bool fine = (buttons & kShift) != 0;
    if (fine != fine_) {
        // Shift pressed or let go: go on from here.
        fine_ = fine;
        // Rebasing the start point, start value and grab offset on the current handle keeps the
        // value from jumping when fine mode switches mid-drag.
        dragStart_ = where;
        dragStartValue_ = getValueNormalized();
        const CRect handle = calculateHandleRect(dragStartValue_);
        grab_ = along(where) - along(handle.getTopLeft());
    }
    if (fine_ || mode_ == kRelativeTouchMode) {
        // The pointer's way becomes normalised units by dividing by range_, then is scaled down by
        // zoomFactor_ in fine mode; e.g. 40 pixels over range_ 80 with factor 10 adds 0.05, or
        // subtracts it on an inverted slider.
        const CCoord way = range_ != 0 ? (along(where) - along(dragStart_)) / range_ : 0;
        const float step = static_cast<float>(way / (fine_ ? zoomFactor_ : 1));
        changeTo(dragStartValue_ + (inverted() ? -step : step));
    } else {
        changeTo(normalizedAt(along(where) - grab_));
    }
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseUp(CPoint&, const CButtonState&) {
    if (!dragging_) return kMouseEventNotHandled;
    // dragging_ is cleared before endEdit so any call back into the slider from there sees no
    // drag.
    dragging_ = false;
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseCancel() {
    if (!dragging_) return kMouseEventNotHandled;
    // The reference keeps the slider alive while valueChanged and endEdit run listener code that
    // may release the view.
    SharedPointer<CSlider> keep(this);
    dragging_ = false;
    // A cancelled drag leaves the value as it was.
    if (getValue() != editStartValue_) {
        // editStartValue_ was taken from getValue at the press, so the jump and the whole drag are
        // undone and reported as one change.
        setValue(editStartValue_);
        valueChanged();
        invalid();
    }
    endEdit();
    return kMouseEventHandled;
}

bool CSlider::onWheel(const CPoint&, const CMouseWheelAxis& axis, const float& distance, const CButtonState& buttons) {
    // A disabled slider, or one being dragged, lets the wheel event pass on.
    if (!getMouseEnabled() || dragging_) return false;
    // A vertical slider leaves the horizontal wheel axis to other views; a horizontal slider takes
    // both axes.
    if (axis == kMouseWheelAxisX && !isHorizontal()) return false;
    // Up (or right) raises the value whichever end the minimum lies at.
    float step = distance * getWheelInc();
    if (buttons & kShift) step *= 0.1f;
    stepBy(step);
    return true;
}

std::int32_t CSlider::onKeyDown(VstKeyCode& code) {
    float step = 0;
    switch (code.virt) {
    case VKEY_UP:
    // Up and Right raise the value and Down and Left lower it regardless of inversion; other keys
    // return -1 and pass on.
    case VKEY_RIGHT: step = getWheelInc(); break;
    case VKEY_DOWN:
    case VKEY_LEFT: step = -getWheelInc(); break;
    default: return -1;
    }
    if (code.modifier & MODIFIER_SHIFT) step *= 0.1f;
    // The key counts as handled even when the value is already at an end.
    stepBy(step);
    return 1;
}

// One step is one edit, and none at all when the value stays.
void CSlider::stepBy(float step) {
    SharedPointer<CSlider> keep(this);
    const float before = getValue();
    // The step is added to the normalised value and clamped, so at either end a step changes
    // nothing and no edit is reported.
    setValueNormalized(std::clamp(getValueNormalized() + step, 0.f, 1.f));
    if (getValue() == before) return;
    beginEdit();
    valueChanged();
    endEdit();
    invalid();
}

void CSlider::draw(CDrawContext* context) {
    const CRect r = getViewSize();
    const CRect handle = calculateHandleRect(getValueNormalized());
    if (CBitmap* back = getBackground()) {
        back->draw(context, r, offset_);
    } else if (drawStyle_ & (kDrawBack | kDrawValue | kDrawFrame)) {
        // A thin rounded track through the handle's middle, filled up to the handle.
        const CPoint c = handle.getCenter();
        // Example: a horizontal view 4 high gets a track 4 thick, centred on the handle's middle,
        // instead of 6.
        const CCoord thickness = std::min(kTrackThickness, isHorizontal() ? r.getHeight() : r.getWidth());
        CRect track = r;
        if (isHorizontal())
            track.top = c.y - thickness / 2, track.bottom = track.top + thickness;
        else
            track.left = c.x - thickness / 2, track.right = track.left + thickness;
        CRect value = track;
        const bool fromCenter = (drawStyle_ & kDrawValueFromCenter) != 0;
        if (isHorizontal()) {
            // The fill runs from the view's centre, or from the end holding the minimum, to the
            // handle's middle, using min and max so either order works; e.g. view 100 to 200 with
            // handle middle 150 fills 100 to 150, or 150 to 200 when inverted.
            const CCoord start = fromCenter ? r.getCenter().x : (inverted() ? r.right : r.left);
            value.left = std::min(start, c.x);
            value.right = std::max(start, c.x);
        } else {
            const CCoord start = fromCenter ? r.getCenter().y : (inverted() ? r.bottom : r.top);
            value.top = std::min(start, c.y);
            value.bottom = std::max(start, c.y);
        }
        context->saveGlobalState();
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        const CCoord radius = thickness / 2;
        if (drawStyle_ & kDrawBack) {
            context->setFillColor(backColor_);
            context->drawGraphicsPath(context->createRoundRectGraphicsPath(track, radius), CDrawContext::kPathFilled);
        }
        // An empty fill, when the handle's middle sits exactly at the start, is skipped.
        if ((drawStyle_ & kDrawValue) && !value.isEmpty()) {
            context->setFillColor(valueColor_);
            context->drawGraphicsPath(context->createRoundRectGraphicsPath(value, radius), CDrawContext::kPathFilled);
        }
        if (drawStyle_ & kDrawFrame) {
            CRect line = track;
            // Insetting by half a pixel keeps the 1-pixel stroke inside the track, and the radius
            // shrinks by the same half pixel.
            line.inset(0.5, 0.5);
            context->setFrameColor(frameColor_);
            context->setLineWidth(1);
            context->drawGraphicsPath(context->createRoundRectGraphicsPath(line, radius - 0.5),
                                      CDrawContext::kPathStroked);
        }
        context->restoreGlobalState();
    }
    if (handle_ && !handle_->isEmpty()) {
        handle_->draw(context, handle);
    } else {
        context->saveGlobalState();
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        CRect body = handle;
        body.inset(0.5, 0.5);
        auto path = context->createRoundRectGraphicsPath(body, 2);
        context->setFillColor(handleColor_);
        context->drawGraphicsPath(path, CDrawContext::kPathFilled);
        context->setFrameColor(kHandleEdge);
        context->setLineWidth(1);
        context->drawGraphicsPath(path, CDrawContext::kPathStroked);
        context->restoreGlobalState();
    }
    // The dirty mark is cleared only after everything is drawn.
    setDirty(false);
}

// The horizontal bit is forced on and kVertical cleared, so any style passed still yields a
// horizontal slider.
CHorizontalSlider::CHorizontalSlider(const CRect& size, IControlListener* listener, std::int32_t tag,
                                     std::int32_t handleMinPos, std::int32_t handleMaxPos, CBitmap* handle,
                                     CBitmap* background, const CPoint& offset, std::int32_t style)
    : CSlider(size, listener, tag, handleMinPos, handleMaxPos, handle, background, offset,
              (style & ~kVertical) | kHorizontal) {}

// The vertical bit is forced on and kHorizontal cleared, so the minimum end still follows kTop as
// in CSlider.
CVerticalSlider::CVerticalSlider(const CRect& size, IControlListener* listener, std::int32_t tag,
                                 std::int32_t handleMinPos, std::int32_t handleMaxPos, CBitmap* handle,
                                 CBitmap* background, const CPoint& offset, std::int32_t style)
    : CSlider(size, listener, tag, handleMinPos, handleMaxPos, handle, background, offset,
              (style & ~kHorizontal) | kVertical) {}

}  // namespace VSTGUI
