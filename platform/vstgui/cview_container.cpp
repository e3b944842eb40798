/*
 * Holds children back to front as shared pointers and passes drawing, invalidation, attachment and
 * mouse events to them in its own coordinates, subtracting its top left from incoming points.
 * Mouse lookups run from the last child, which is on top, to the first; a child that answers a
 * press with kMouseEventHandled becomes mouseDownView_ and receives the moves, the release or the
 * cancel. Loops over the children copy the list first, so a child that changes the tree during a
 * callback cannot break the iteration. Press, hover and wheel loops check isChild again to skip
 * children removed meanwhile.
 */
#include "platform/vstgui/cview_container.h"

#include <algorithm>

#include "platform/vstgui/cdraw_context.h"

namespace VSTGUI {

namespace {
bool takesMouse(CView* v, const CPoint& where, const CButtonState& buttons) {
    return v->isVisible() && v->getMouseEnabled() && v->hitTest(where, buttons);
}
}  // namespace

CViewContainer::CViewContainer(const CRect& size) : CView(size) {}

CViewContainer::CViewContainer(const CViewContainer& o) : CView(o), backgroundColor_(o.backgroundColor_) {}

CViewContainer::~CViewContainer() { removeAll(); }

bool CViewContainer::insert(CView* view, std::size_t index) {
    // Refuses null, the container itself, existing children and views that already have a parent;
    // index must not exceed the child count.
    if (!view || view == this || isChild(view) || view->getParentView()) return false;
    // The container takes over the reference passed in; removeView hands it back through remember.
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), owned(view));
    // A child attaches only when the container already is; otherwise the container's own attached
    // reaches it later.
    if (isAttached()) view->attached(this);
    view->invalid();
    childrenChanged();
    return true;
}

bool CViewContainer::addView(CView* view) { return insert(view, children_.size()); }

bool CViewContainer::addView(CView* view, CView* before) {
    // When before is not a child, find gives the end and the view is appended.
    auto it = std::find(children_.begin(), children_.end(), before);
    return insert(view, static_cast<std::size_t>(it - children_.begin()));
}

bool CViewContainer::removeView(CView* view, bool withForget) {
    auto it = std::find(children_.begin(), children_.end(), view);
    if (it == children_.end()) return false;
    // Moving the pointer out keeps the view alive after the erase while it is invalidated and
    // removed.
    SharedPointer<CView> keep = std::move(*it);
    children_.erase(it);
    if (mouseDownView_ == view) mouseDownView_ = nullptr;
    // Invalidation comes before removal, since a detached view's invalidRect does nothing.
    keep->invalid();
    if (keep->isAttached()) keep->removed(this);
    // The container's reference was adopted; keep it for the caller when asked.
    if (!withForget) keep->remember();
    childrenChanged();
    return true;
}

bool CViewContainer::removeAll(bool withForget) {
    if (children_.empty()) return false;
    while (!children_.empty()) removeView(children_.back(), withForget);
    return true;
}

bool CViewContainer::isChild(const CView* view) const {
    return std::any_of(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == view; });
}

bool CViewContainer::changeViewZOrder(CView* view, std::uint32_t newIndex) {
    auto it = std::find(children_.begin(), children_.end(), view);
    // newIndex is the position after the view is taken out and must be below the child count.
    if (it == children_.end() || newIndex >= children_.size()) return false;
    SharedPointer<CView> keep = std::move(*it);
    children_.erase(it);
    children_.insert(children_.begin() + newIndex, std::move(keep));
    view->invalid();
    return true;
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep, bool mustBeMouseEnabled) const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        CView* v = it->get();
        // Top-most first; deep descends into containers with the point in their coordinates and
        // returns the container itself when none of its children matches.
        if (!v->isVisible() || (mustBeMouseEnabled && !v->getMouseEnabled()) || !v->hitTest(where, 0)) continue;
        if (deep) {
            if (CViewContainer* c = v->asViewContainer()) {
                CPoint local = where - c->getViewSize().getTopLeft();
                if (CView* inner = c->getViewAt(local, true, mustBeMouseEnabled)) return inner;
            }
        }
        return v;
    }
    return nullptr;
}

void CViewContainer::setBackgroundColor(const CColor& color) {
    if (backgroundColor_ == color) return;
    backgroundColor_ = color;
    invalid();
}

void CViewContainer::invalidChildRect(const CRect& rect) {
    CRect r = rect;
    // A child's rect is in this container's coordinates; adding the top left gives the parent's,
    // so (5, 5, 15, 15) in a container at (100, 50) becomes (105, 55, 115, 65), which is then
    // bounded to the container.
    r.offset(getViewSize().left, getViewSize().top);
    r.bound(getViewSize());
    if (!r.isEmpty()) CView::invalidRect(r);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect) {
    if (!backgroundColor_.isInvisible()) {
        context->setFillColor(backgroundColor_);
        context->drawRect(rect, kDrawFilled);
    }
    if (getBackground()) getBackground()->draw(context, getViewSize());
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
    CRect clip;
    context->getClipRect(clip);
    clip.bound(getViewSize());
    clip.bound(updateRect);
    if (clip.isEmpty() || getAlphaValue() <= 0) {
        setDirty(false);
        return;
    }
    context->saveGlobalState();
    context->setClipRect(clip);
    context->setGlobalAlpha(context->getGlobalAlpha() * getAlphaValue());
    // The background is painted in parent coordinates, before the translation below.
    drawBackgroundRect(context, clip);

    const CPoint origin = getViewSize().getTopLeft();
    CRect local = clip;
    local.offset(-origin.x, -origin.y);
    // Children draw in container coordinates, so both the clip and the transform are shifted by
    // the origin.
    context->pushTransform(CGraphicsTransform().translate(origin));
    // A child may change the tree while drawing; draw what was there.
    std::vector<SharedPointer<CView>> snapshot = children_;
    for (const auto& child : snapshot) {
        if (!child->isVisible() || !child->getViewSize().rectOverlap(local)) continue;
        child->drawRect(context, local);
    }
    context->popTransform();
    context->restoreGlobalState();
    setDirty(false);
}

bool CViewContainer::attached(CView* parent) {
    if (!CView::attached(parent)) return false;
    std::vector<SharedPointer<CView>> snapshot = children_;
    // The container is attached first, so each child takes its frame from it.
    for (const auto& child : snapshot) child->attached(this);
    return true;
}

bool CViewContainer::removed(CView* parent) {
    if (!isAttached()) return false;
    // The capture is dropped and the children are detached before the container's own links are
    // cleared.
    mouseDownView_ = nullptr;
    std::vector<SharedPointer<CView>> snapshot = children_;
    for (const auto& child : snapshot) child->removed(this);
    return CView::removed(parent);
}

bool CViewContainer::isDirty() const {
    if (CView::isDirty()) return true;
    // Hidden children do not make the container dirty.
    return std::any_of(children_.begin(), children_.end(),
                       [](const auto& c) { return c->isVisible() && c->isDirty(); });
}

void CViewContainer::invalidateDirtyViews() {
    if (!isVisible()) return;
    if (CView::isDirty()) {
        // A dirty container invalidates its whole area, which covers its children.
        invalid();
        return;
    }
    std::vector<SharedPointer<CView>> snapshot = children_;
    for (const auto& child : snapshot) {
        if (!child->isVisible()) continue;
        if (CViewContainer* c = child->asViewContainer())
            c->invalidateDirtyViews();
        else if (child->isDirty())
            child->invalid();
    }
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons) {
    const CPoint local = where - getViewSize().getTopLeft();
    std::vector<SharedPointer<CView>> snapshot = children_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        CView* child = it->get();
        if (!isChild(child) || !takesMouse(child, local, buttons)) continue;
        CPoint p = local;
        const CMouseEventResult result = child->onMouseDown(p, buttons);
        // A child that did not handle the press lets the next view below try it.
        if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented) continue;
        // Only kMouseEventHandled captures the child, and only if it is still a child after its
        // handler ran; other handled results return without a capture.
        if (result == kMouseEventHandled && isChild(child)) mouseDownView_ = child;
        return result;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    if (!mouseDownView_) {
        // Hovering: the top-most view under the point that wants it.
        const CPoint local = where - getViewSize().getTopLeft();
        std::vector<SharedPointer<CView>> snapshot = children_;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            CView* child = it->get();
            if (!isChild(child) || !takesMouse(child, local, buttons)) continue;
            CPoint p = local;
            const CMouseEventResult result = child->onMouseMoved(p, buttons);
            if (result != kMouseEventNotHandled && result != kMouseEventNotImplemented) return result;
        }
        return kMouseEventNotHandled;
    }
    SharedPointer<CView> target = mouseDownView_;
    CPoint p = where - getViewSize().getTopLeft();
    const CMouseEventResult result = target->onMouseMoved(p, buttons);
    // A capture that asks for no more moves is dropped, unless the handler already changed it.
    if (result == kMouseMoveEventHandledButDontNeedMoreEvents && mouseDownView_ == target) mouseDownView_ = nullptr;
    return result;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons) {
    if (!mouseDownView_) return kMouseEventNotHandled;
    SharedPointer<CView> target = mouseDownView_;
    // The capture is cleared before the call, so events arriving during the release do not reach
    // the same target.
    mouseDownView_ = nullptr;
    CPoint p = where - getViewSize().getTopLeft();
    return target->onMouseUp(p, buttons);
}

CMouseEventResult CViewContainer::onMouseCancel() {
    if (!mouseDownView_) return kMouseEventNotHandled;
    SharedPointer<CView> target = mouseDownView_;
    mouseDownView_ = nullptr;
    return target->onMouseCancel();
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const CButtonState& buttons) {
    const CPoint local = where - getViewSize().getTopLeft();
    std::vector<SharedPointer<CView>> snapshot = children_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        CView* child = it->get();
        if (!isChild(child) || !takesMouse(child, local, buttons)) continue;
        // The first child that takes the wheel ends the search.
        if (child->onWheel(local, axis, distance, buttons)) return true;
    }
    return false;
}

}  // namespace VSTGUI
