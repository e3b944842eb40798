/*
 * Base view behaviour: geometry, visibility, alpha, drawing through drawRect, invalidation, tree
 * attachment, coordinate conversion and byte-block attributes. Invalidation reaches the screen
 * only while the view is attached, visible and has a container parent, which turns the rect into
 * its own parent's coordinates. attached records the parent and takes the frame from it; removed
 * tells the frame first and then clears those links. Mouse and key handlers default to not
 * implemented or -1, so containers pass the events on.
 */
#include "platform/vstgui/cview.h"

#include <cstring>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cview_container.h"

namespace VSTGUI {

std::int32_t CView::idleRate = 30;

CView::CView(const CRect& size) : size_(size), mouseableArea_(size) {}

// Parent, frame, dirty and attached state keep their defaults, so the copy is detached.
CView::CView(const CView& o)
    : CBaseObject(o)
    , size_(o.size_)
    , mouseableArea_(o.mouseableArea_)
    , visible_(o.visible_)
    , mouseEnabled_(o.mouseEnabled_)
    , wantsFocus_(o.wantsFocus_)
    , alpha_(o.alpha_)
    , background_(o.background_)
    , attributes_(o.attributes_) {}

CView::~CView() = default;

void CView::setViewSize(const CRect& rect, bool doInvalid) {
    if (rect == size_) return;
    // The old area is invalidated before the change and the new one after.
    if (doInvalid) invalid();
    // A mouseable area equal to the size follows it; one set apart keeps its offset, so moving the
    // view 10 points right moves that area 10 too.
    if (mouseableArea_ == size_)
        mouseableArea_ = rect;
    else
        mouseableArea_.offset(rect.left - size_.left, rect.top - size_.top);
    size_ = rect;
    if (doInvalid) invalid();
}

void CView::setVisible(bool visible) {
    if (visible_ == visible) return;
    // Hiding invalidates before visible_ clears, because invalidRect does nothing for hidden
    // views; showing invalidates after it is set.
    if (visible_) invalid();
    visible_ = visible;
    if (visible_) invalid();
}

void CView::setAlphaValue(float alpha) {
    // Alpha is kept within 0 to 1.
    alpha = alpha < 0 ? 0.f : (alpha > 1 ? 1.f : alpha);
    if (alpha == alpha_) return;
    alpha_ = alpha;
    invalid();
}

void CView::draw(CDrawContext* context) {
    if (background_) background_->draw(context, size_);
    setDirty(false);
}

void CView::drawBackgroundRect(CDrawContext* context, const CRect&) {
    if (background_) background_->draw(context, size_);
}

void CView::drawRect(CDrawContext* context, const CRect& updateRect) {
    CRect clip;
    context->getClipRect(clip);
    clip.bound(size_);
    clip.bound(updateRect);
    // The clip is the intersection of the current clip, the view and the update rect; an empty
    // clip or zero alpha skips draw but still clears the dirty flag.
    if (clip.isEmpty() || alpha_ <= 0) {
        setDirty(false);
        return;
    }
    context->saveGlobalState();
    context->setClipRect(clip);
    // Alpha multiplies with any alpha inherited from containers above.
    context->setGlobalAlpha(context->getGlobalAlpha() * alpha_);
    draw(context);
    context->restoreGlobalState();
    setDirty(false);
}

void CView::setBackground(CBitmap* background) {
    background_ = background;
    setDirty(true);
}

void CView::invalid() {
    setDirty(false);
    invalidRect(size_);
}

void CView::invalidRect(const CRect& rect) {
    if (attached_ && visible_ && parent_ && parent_->asViewContainer())
        parent_->asViewContainer()->invalidChildRect(rect);
}

bool CView::attached(CView* parent) {
    // Fails when already attached or given no parent, so repeated attachment changes nothing.
    if (attached_ || !parent) return false;
    parent_ = parent;
    frame_ = parent->getFrame();
    attached_ = true;
    return true;
}

bool CView::removed(CView*) {
    if (!attached_) return false;
    // The frame is told while frame_ is still set, before the links are cleared.
    if (frame_) frame_->onViewRemoved(this);
    parent_ = nullptr;
    frame_ = nullptr;
    attached_ = false;
    return true;
}

CPoint& CView::localToFrame(CPoint& p) const {
    // Adds the origin of each ancestor except the topmost, whose children already use frame
    // coordinates.
    for (const CView* v = parent_; v && v->parent_; v = v->parent_) p.offset(v->size_.left, v->size_.top);
    return p;
}

CPoint& CView::frameToLocal(CPoint& p) const {
    for (const CView* v = parent_; v && v->parent_; v = v->parent_) p.offset(-v->size_.left, -v->size_.top);
    return p;
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseCancel() { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }

bool CView::onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&) { return false; }

bool CView::hitTest(const CPoint& where, const CButtonState&) { return mouseableArea_.pointInside(where); }

std::int32_t CView::onKeyDown(VstKeyCode&) { return -1; }
std::int32_t CView::onKeyUp(VstKeyCode&) { return -1; }

bool CView::setAttribute(CViewAttributeID id, std::uint32_t size, const void* data) {
    // Size zero stores an empty block; a non-zero size with null data is refused.
    if (size > 0 && !data) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    attributes_[id] = size ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>{};
    return true;
}

bool CView::getAttributeSize(CViewAttributeID id, std::uint32_t& size) const {
    auto it = attributes_.find(id);
    if (it == attributes_.end()) return false;
    size = static_cast<std::uint32_t>(it->second.size());
    return true;
}

bool CView::getAttribute(CViewAttributeID id, std::uint32_t inSize, void* data, std::uint32_t& outSize) const {
    auto it = attributes_.find(id);
    // Fails when the block is missing, the buffer is smaller than it, or data is null for a
    // non-empty block; outSize is written only on success.
    if (it == attributes_.end() || inSize < it->second.size() || (!data && !it->second.empty())) return false;
    outSize = static_cast<std::uint32_t>(it->second.size());
    if (outSize) std::memcpy(data, it->second.data(), outSize);
    return true;
}

bool CView::removeAttribute(CViewAttributeID id) { return attributes_.erase(id) > 0; }

}  // namespace VSTGUI
