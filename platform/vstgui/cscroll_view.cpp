/*
 * Implements a scroll view that keeps its content views inside an inner container and shifts them
 * by the scroll offset. layout sizes the visible part from the view size, the scrollbar width and
 * the style, and places the scrollbars beside it. It then either clamps the current offset or
 * derives the offset from the scrollbar values. moveContent is the only place that moves the
 * content views and records offset_. Scrollbar edits arrive through valueChanged. Programmatic
 * scrolling goes the other way and writes the offset back into the scrollbars.
 */
#include "platform/vstgui/cscroll_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/vstgui/cdraw_context.h"

namespace VSTGUI {

namespace {
// Offset along one axis: 0 when the container is no longer than the visible
// part, else between -(container - visible) and 0. Whole points keep the
// content crisp.
CCoord clampAxis(CCoord offset, CCoord container, CCoord visible) {
    // Rounds before clamping. For example, container 500 and visible 200 give the range -300 to 0,
    // so an offset of -350.4 becomes -350 and then -300.
    if (container <= visible) return 0;
    return std::clamp(std::round(offset), -(container - visible), 0.0);
}

void copyLook(CScrollbar* to, const CScrollbar* from) {
    if (!to || !from) return;
    to->setBackgroundColor(from->getBackgroundColor());
    to->setFrameColor(from->getFrameColor());
    to->setScrollerColor(from->getScrollerColor());
    to->setWheelInc(from->getWheelInc());
}
}  // namespace

CScrollView::CScrollView(const CRect& size, const CRect& containerSize, std::int32_t style, CCoord scrollbarWidth,
                         CBitmap* background)
    : CViewContainer(size)
    , containerSize_(containerSize)
    , style_(style)
    , scrollbarWidth_(std::max(0.0, scrollbarWidth)) {
    if (background) setBackground(background);
    // The base-class addView is used because this class's own addView would route into content_,
    // which is still null here. The container must exist before layout, which sizes it.
    content_ = new CViewContainer(CRect());
    CViewContainer::addView(content_);
    makeScrollbars();
    layout(false);
}

CScrollView::CScrollView(const CScrollView& o)
    : CViewContainer(o)
    , containerSize_(o.containerSize_)
    , style_(o.style_)
    , scrollbarWidth_(o.scrollbarWidth_)
    , frameColor_(o.frameColor_) {
    // The other view's content is not cloned: a fresh empty container and new scrollbars are
    // built, and then only the scrollbar colours and wheel step are copied.
    content_ = new CViewContainer(CRect());
    CViewContainer::addView(content_);
    makeScrollbars();
    copyLook(hsb_, o.hsb_);
    copyLook(vsb_, o.vsb_);
    layout(false);
}

CScrollView::~CScrollView() = default;

void CScrollView::makeScrollbars() {
    const bool wantH = (style_ & kHorizontalScrollbar) != 0;
    const bool wantV = (style_ & kVerticalScrollbar) != 0;
    if (wantH && !hsb_) {
        // A new scrollbar starts with an empty rectangle, so makeScrollbars has to be followed by
        // layout, which places it and sets its lengths.
        hsb_ = new CScrollbar(CRect(), this, kHSBTag, CScrollbar::kHorizontal, containerSize_);
        CViewContainer::addView(hsb_);
    } else if (!wantH && hsb_) {
        CViewContainer::removeView(std::exchange(hsb_, nullptr));
    }
    if (wantV && !vsb_) {
        vsb_ = new CScrollbar(CRect(), this, kVSBTag, CScrollbar::kVertical, containerSize_);
        CViewContainer::addView(vsb_);
    } else if (!wantV && vsb_) {
        CViewContainer::removeView(std::exchange(vsb_, nullptr));
    }
}

void CScrollView::layout(bool keepOffset) {
    const CCoord w = getWidth(), h = getHeight(), sw = scrollbarWidth_;
    const CCoord cw = containerSize_.getWidth(), ch = containerSize_.getHeight();
    bool showV = vsb_ != nullptr, showH = hsb_ != nullptr;
    if (style_ & kAutoHideScrollbars) {
        // Each scrollbar takes room from the other axis: decide twice.
        showV = vsb_ && ch > h;
        showH = hsb_ && cw > w - (showV ? sw : 0);
        if (vsb_ && !showV && showH && ch > h - sw) showV = true;
    }
    client_ = CRect(0, 0, std::max(0.0, w - (showV ? sw : 0)), std::max(0.0, h - (showH ? sw : 0)));
    content_->setViewSize(client_);
    if (vsb_) {
        vsb_->setVisible(showV);
        // Hidden bars are still placed. When both bars are shown, the square where their strips
        // meet is covered by neither.
        vsb_->setViewSize(CRect(client_.right, 0, w, client_.bottom));
        vsb_->setScrollSize(containerSize_);
        vsb_->setVisibleSize(client_.getHeight());
    }
    if (hsb_) {
        hsb_->setVisible(showH);
        hsb_->setViewSize(CRect(0, client_.bottom, client_.right, h));
        hsb_->setScrollSize(containerSize_);
        hsb_->setVisibleSize(client_.getWidth());
    }
    // With keepOffset, the old offset is re-clamped to the new visible size and pushed into the
    // scrollbars. Otherwise the scrollbars' stored values decide the offset.
    if (keepOffset) {
        moveContent(clampOffset(offset_));
        showOffsetInScrollbars();
    } else {
        moveContent(offsetForValues());
    }
}

CPoint CScrollView::clampOffset(CPoint p) const {
    return {clampAxis(p.x, containerSize_.getWidth(), client_.getWidth()),
            clampAxis(p.y, containerSize_.getHeight(), client_.getHeight())};
}

CPoint CScrollView::offsetForValues() const {
    CPoint p = offset_;
    const CCoord rangeX = containerSize_.getWidth() - client_.getWidth();
    const CCoord rangeY = containerSize_.getHeight() - client_.getHeight();
    // Example: value 0.5, container 500, visible 200 gives a range of 300 and an offset of -150.
    // An axis with no bar or no range keeps offset_, and clampOffset then sets it to 0 if that
    // axis cannot scroll.
    if (hsb_ && rangeX > 0) p.x = -rangeX * hsb_->getValueNormalized();
    if (vsb_ && rangeY > 0) p.y = -rangeY * vsb_->getValueNormalized();
    return clampOffset(p);
}

void CScrollView::showOffsetInScrollbars() {
    const CCoord rangeX = containerSize_.getWidth() - client_.getWidth();
    const CCoord rangeY = containerSize_.getHeight() - client_.getHeight();
    // An axis that does not scroll keeps its scrollbar's value for later.
    if (hsb_ && rangeX > 0) hsb_->setValueNormalized(static_cast<float>(-offset_.x / rangeX));
    if (vsb_ && rangeY > 0) vsb_->setValueNormalized(static_cast<float>(-offset_.y / rangeY));
    if (hsb_) hsb_->onVisualChange();
    if (vsb_) vsb_->onVisualChange();
}

void CScrollView::moveContent(const CPoint& to) {
    // offset_ is updated before the early return, so it always holds the target. Children are
    // shifted by the difference rather than placed, so a child's container position is its view
    // position minus offset_.
    const CPoint diff = to - offset_;
    offset_ = to;
    if (diff == CPoint()) return;
    for (std::uint32_t i = 0; i < content_->getNbViews(); ++i) {
        CView* v = content_->getView(i);
        CRect r = v->getViewSize();
        // Passing false skips the per-view invalidation; the single content_->invalid() afterwards
        // redraws the whole visible part.
        v->setViewSize(r.offset(diff), false);
    }
    content_->invalid();
}

void CScrollView::setContainerSize(const CRect& containerSize, bool keepVisibleArea) {
    containerSize_ = containerSize;
    layout(keepVisibleArea);
    invalid();
}

void CScrollView::setStyle(std::int32_t style) {
    if (style == style_) return;
    style_ = style;
    makeScrollbars();
    layout(true);
    invalid();
}

void CScrollView::setScrollbarWidth(CCoord width) {
    width = std::max(0.0, width);
    if (width == scrollbarWidth_) return;
    scrollbarWidth_ = width;
    layout(true);
    invalid();
}

void CScrollView::setScrollOffset(CPoint offset, bool withRedraw) {
    moveContent(clampOffset(offset));
    showOffsetInScrollbars();
    if (withRedraw) invalid();
}

void CScrollView::resetScrollOffset() { setScrollOffset(CPoint(0, 0), true); }

void CScrollView::makeRectVisible(const CRect& rect) {
    CPoint p = offset_;
    const CCoord vw = client_.getWidth(), vh = client_.getHeight();
    // Its start wins when the rectangle is larger than the visible part.
    if (rect.right + p.x > vw) p.x = vw - rect.right;
    if (rect.left + p.x < 0) p.x = -rect.left;
    if (rect.bottom + p.y > vh) p.y = vh - rect.bottom;
    if (rect.top + p.y < 0) p.y = -rect.top;
    if (p != offset_) setScrollOffset(p);
}

void CScrollView::setFrameColor(const CColor& color) {
    if (color == frameColor_) return;
    frameColor_ = color;
    invalid();
}

bool CScrollView::addView(CView* view) { return addView(view, nullptr); }

bool CScrollView::addView(CView* view, CView* before) {
    if (!view) return false;
    SharedPointer<CView> keep = view;
    const bool added = before ? content_->addView(view, before) : content_->addView(view);
    if (!added) return false;
    // Given in container coordinates; shown where the container is scrolled to.
    CRect r = view->getViewSize();
    // Converts container coordinates into view coordinates: with offset (0, -100), a view at y 150
    // appears at y 50. This lets moveContent's relative shifts keep it in place.
    view->setViewSize(r.offset(offset_));
    return true;
}

bool CScrollView::removeView(CView* view, bool withForget) { return content_->removeView(view, withForget); }

bool CScrollView::removeAll(bool withForget) { return content_->removeAll(withForget); }

std::uint32_t CScrollView::getNbViews() const { return content_->getNbViews(); }

CView* CScrollView::getView(std::uint32_t index) const { return content_->getView(index); }

void CScrollView::setViewSize(const CRect& rect, bool doInvalid) {
    CViewContainer::setViewSize(rect, doInvalid);
    layout(true);
}

void CScrollView::drawRect(CDrawContext* context, const CRect& updateRect) {
    // The frame is drawn after the children so it lies on top of the content and the scrollbars.
    // It is clipped to the current clip, the view and the update rectangle.
    CViewContainer::drawRect(context, updateRect);
    if (style_ & kDontDrawFrame) return;
    CRect clip;
    context->getClipRect(clip);
    clip.bound(getViewSize());
    clip.bound(updateRect);
    if (clip.isEmpty() || getAlphaValue() <= 0) return;
    context->saveGlobalState();
    context->setClipRect(clip);
    context->setGlobalAlpha(context->getGlobalAlpha() * getAlphaValue());
    context->setDrawMode(kAliasing);
    context->setLineWidth(1);
    context->setFrameColor(frameColor_);
    context->drawRect(getViewSize(), kDrawStroked);
    context->restoreGlobalState();
}

bool CScrollView::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                          const CButtonState& buttons) {
    if (CViewContainer::onWheel(where, axis, distance, buttons)) return true;
    const bool across = axis == kMouseWheelAxisX || (buttons & kShift);
    for (CScrollbar* bar : {across ? hsb_ : vsb_, across ? vsb_ : hsb_}) {
        if (bar && bar->isVisible() && bar->canScroll()) {
            CPoint p = where;
            return bar->onWheel(p, axis, distance, buttons);
        }
    }
    return false;
}

void CScrollView::valueChanged(CControl* control) {
    // Each bar already holds its new value, so reading the values back is enough; other controls
    // are ignored.
    if (!control || (control != hsb_ && control != vsb_)) return;
    moveContent(offsetForValues());
}

}  // namespace VSTGUI
