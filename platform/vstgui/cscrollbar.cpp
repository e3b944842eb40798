/*
 * Implements a scrollbar whose value from 0 to 1 places a scroller along a track. The scroller's
 * length comes from the ratio of the visible length to the total length, and its place from the
 * value times the free track. Drawing and hit tests both use getScrollerRect, so what is clicked
 * matches what is drawn. Every user change goes through userValue inside a beginEdit/endEdit pair.
 * A drag keeps its edit open from mouse down until mouse up or cancel.
 */
#include "platform/vstgui/cscrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/vstgui/cdraw_context.h"

namespace VSTGUI {

namespace {
CColor lighter(const CColor& c, int amount) {
    // Works in int, so adding saturates at 255 instead of wrapping: 96 plus 28 gives 124. Alpha is
    // kept.
    auto up = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v + amount)); };
    return {up(c.red), up(c.green), up(c.blue), c.alpha};
}
}  // namespace

CScrollbar::CScrollbar(const CRect& size, IControlListener* listener, std::int32_t tag, ScrollbarDirection direction,
                       const CRect& scrollSize)
    : CControl(size, listener, tag), direction_(direction), scrollSize_(scrollSize), visibleSize_(trackLength()) {
    setWantsFocus(false);
}

CScrollbar::CScrollbar(const CScrollbar& o)
    : CControl(o)
    , direction_(o.direction_)
    , scrollSize_(o.scrollSize_)
    , visibleSize_(o.visibleSize_)
    , backgroundColor_(o.backgroundColor_)
    , frameColor_(o.frameColor_)
    , scrollerColor_(o.scrollerColor_) {}

void CScrollbar::setScrollSize(const CRect& size) {
    if (size == scrollSize_) return;
    scrollSize_ = size;
    onVisualChange();
}

void CScrollbar::setVisibleSize(CCoord length) {
    length = std::max(0.0, length);
    if (length == visibleSize_) return;
    visibleSize_ = length;
    onVisualChange();
}

void CScrollbar::onVisualChange() { invalid(); }

CCoord CScrollbar::trackLength() const { return direction_ == kHorizontal ? getWidth() : getHeight(); }

bool CScrollbar::canScroll() const {
    const CCoord total = direction_ == kHorizontal ? scrollSize_.getWidth() : scrollSize_.getHeight();
    // The tolerance keeps rounding from letting equal lengths scroll; a zero-length track never
    // scrolls.
    return total > visibleSize_ + 1e-9 && trackLength() > 0;
}

CCoord CScrollbar::scrollerLength() const {
    const CCoord track = trackLength();
    if (!canScroll()) return track;
    const CCoord total = direction_ == kHorizontal ? scrollSize_.getWidth() : scrollSize_.getHeight();
    const CCoord thickness = direction_ == kHorizontal ? getHeight() : getWidth();
    // Long enough to grab even over a very long area.
    const CCoord shortest = std::min(track, std::max(2 * thickness, 12.0));
    return std::max(shortest, track * visibleSize_ / total);
}

CRect CScrollbar::getScrollerRect() const {
    CRect r = getViewSize();
    const CCoord length = scrollerLength();
    // Example: track 200, scroller 50, value 0.5 gives a start of 75.
    const CCoord start = (trackLength() - length) * getValueNormalized();
    if (direction_ == kHorizontal) {
        r.left += start;
        r.right = r.left + length;
    } else {
        r.top += start;
        r.bottom = r.top + length;
    }
    return r;
}

void CScrollbar::setBackgroundColor(const CColor& color) {
    if (color == backgroundColor_) return;
    backgroundColor_ = color;
    invalid();
}

void CScrollbar::setFrameColor(const CColor& color) {
    if (color == frameColor_) return;
    frameColor_ = color;
    invalid();
}

void CScrollbar::setScrollerColor(const CColor& color) {
    if (color == scrollerColor_) return;
    scrollerColor_ = color;
    invalid();
}

void CScrollbar::draw(CDrawContext* context) {
    const CRect& r = getViewSize();
    context->setDrawMode(kAliasing);
    context->setFillColor(backgroundColor_);
    context->setFrameColor(frameColor_);
    context->setLineWidth(1);
    context->drawRect(r, kDrawFilledAndStroked);
    if (canScroll()) {
        // A flat pill inside the track, a quarter of the thickness away from its sides.
        CRect s = getScrollerRect();
        const CCoord thickness = direction_ == kHorizontal ? r.getHeight() : r.getWidth();
        // A thickness of 16 gives a pad of 4; a thickness of 3 still gives 1.
        const CCoord pad = std::max(1.0, std::floor(thickness / 4));
        s.inset(pad, pad);
        if (!s.isEmpty()) {
            context->setDrawMode(kAntiAliasing | kNonIntegralMode);
            context->setFillColor(dragging_ ? lighter(scrollerColor_, 28) : scrollerColor_);
            const CCoord radius = std::min(s.getWidth(), s.getHeight()) / 2;
            auto path = context->createRoundRectGraphicsPath(s, radius);
            context->drawGraphicsPath(path, CDrawContext::kPathFilled);
        }
    } else {
        // Everything is in sight: the scroller is the whole track, edge to edge.
        context->setFillColor(scrollerColor_);
        context->drawRect(r, kDrawFilled);
    }
    setDirty(false);
}

void CScrollbar::setViewSize(const CRect& rect, bool doInvalid) {
    // A scrollbar on its own shows its own length; a scroll view sets the visible length itself.
    const bool followsTrack = visibleSize_ == trackLength();
    CControl::setViewSize(rect, doInvalid);
    if (followsTrack) visibleSize_ = trackLength();
}

void CScrollbar::userValue(float value) {
    value = std::clamp(value, 0.f, 1.f);
    // An unchanged value, such as a wheel step at the end of the range, causes no redraw and no
    // notification.
    if (value == getValue()) return;
    setValue(value);
    onVisualChange();
    valueChanged();
}

CMouseEventResult CScrollbar::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (buttons.getButtonState() != kLButton) return kMouseEventNotHandled;
    if (!canScroll()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    const CRect scroller = getScrollerRect();
    if (scroller.pointInside(where)) {
        dragging_ = true;
        dragStart_ = along(where);
        dragStartValue_ = getValue();
        beginEdit();
        invalid();
        return kMouseEventHandled;
    }
    // The track beside the scroller: one page towards the click.
    const CCoord total = direction_ == kHorizontal ? scrollSize_.getWidth() : scrollSize_.getHeight();
    // Example: 200 visible out of 500 gives 200 / 300, about 0.667 per click. canScroll above
    // ensures total exceeds visible, so the division is by a positive number.
    const float page = static_cast<float>(visibleSize_ / (total - visibleSize_));
    const bool before = along(where) < (direction_ == kHorizontal ? scroller.left : scroller.top);
    beginEdit();
    userValue(getValue() + (before ? -page : page));
    endEdit();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CScrollbar::onMouseMoved(CPoint& where, const CButtonState&) {
    if (!dragging_) return kMouseEventNotHandled;
    const CCoord range = trackLength() - scrollerLength();
    // The value is measured from where the drag began, not from the last move. Example: 30 points
    // on a free track of 150 adds 0.2 to the start value.
    if (range > 0) userValue(dragStartValue_ + static_cast<float>((along(where) - dragStart_) / range));
    return kMouseEventHandled;
}

CMouseEventResult CScrollbar::onMouseUp(CPoint&, const CButtonState&) { return onMouseCancel(); }

CMouseEventResult CScrollbar::onMouseCancel() {
    if (!dragging_) return kMouseEventNotHandled;
    dragging_ = false;
    endEdit();
    invalid();
    return kMouseEventHandled;
}

bool CScrollbar::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState&) {
    if (!canScroll() || distance == 0) return false;
    // The wheel turned away from the user shows what lies before.
    beginEdit();
    // Example: value 0.5, wheel step 0.1 and distance 1 give 0.4.
    userValue(getValue() - distance * getWheelInc());
    endEdit();
    return true;
}

}  // namespace VSTGUI
