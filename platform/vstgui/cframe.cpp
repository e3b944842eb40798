/*
 * Implements the root of the view tree. The frame owns a cairo ARGB32 back buffer sized as its
 * view size times the zoom, and it gathers invalidated areas into one dirty rectangle. idle or
 * render repaints that area through a CDrawContext and shows it in the native window when one is
 * open. Window input arrives in pixels through the platformOn methods. These drop it while the
 * frame is inert, convert it to points and pass it to the onMouse and onKey handlers, which route
 * it through the modal view, the held mouse-down view, the keyboard hooks and the focus chain.
 * onViewRemoved clears the frame's raw pointers to a view that leaves the tree.
 */
#include "platform/vstgui/cframe.h"

#include <algorithm>
#include <cmath>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/ctooltip_support.h"
#include "platform/vstgui/cvstgui_timer.h"
#include "platform/vstgui/frame_native_window.h"
#include "platform/vstgui/message_box_drawer.h"
#include "platform/vstgui/modal_session.h"
#include "platform/vstgui/platform_frame.h"

namespace VSTGUI {

namespace {
// The frame's own rectangle always starts at 0,0 and keeps the width and height of the rectangle
// it is given.
CRect atOrigin(CRect r) { return r.originize(); }
}  // namespace

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* editor)
    : CViewContainer(atOrigin(size))
    , editor_(editor)
    , thread_(std::this_thread::get_id())
    , platformFrame_(std::make_unique<PlatformFrame>()) {
    // The frame is the root: attached to itself, with or without a window.
    attached_ = true;
    // The root is its own frame, so views in the tree reach it through getFrame, and setFocusView
    // can recognise the frame itself.
    frame_ = this;
    // The buffer exists before any window, so render works headless and open can size the window
    // from it.
    makeBackBuffer();
}

// close runs first so views are removed while the frame is still whole; the surface is destroyed
// last.
CFrame::~CFrame() {
    close();
    if (backBuffer_) cairo_surface_destroy(backBuffer_);
}

bool CFrame::open(void* parent, PlatformType) {
    // The window is sized from the back buffer, so its size is in pixels after zoom.
    if (native_ || !parent) return false;
    native_ = FrameNativeWindow::open(this, parent, cairo_image_surface_get_width(backBuffer_),
                                      cairo_image_surface_get_height(backBuffer_));
    if (!native_) return false;
    // Once the kit is on screen, it draws the platform's message boxes too.
    installMessageBoxDrawer();
    // The first idle after opening paints and presents the whole frame.
    invalid();
    return true;
}

void CFrame::close() {
    native_.reset();
    // Ending the modal view releases the frame's modal reference before removeAll drops the rest.
    setModalView(nullptr);
    setFocusView(nullptr);
    keyboardHooks_.clear();
    // Views must leave while this frame still exists: they tell it they go.
    removeAll();
    mouseOverView_ = nullptr;
}

bool CFrame::isOpen() const { return native_ && native_->handle(); }

void* CFrame::getSystemWindow() const { return native_ ? native_->handle() : nullptr; }

void CFrame::makeBackBuffer() {
    // The size is the ceiling of the width times the zoom, with a minimum of 1. Subtracting 1e-9
    // keeps float noise from adding a pixel: 100.0000000001 gives 100, not 101. A width of 300 at
    // zoom 1.5 gives 450.
    const int w = std::max(1, static_cast<int>(std::ceil(getViewSize().getWidth() * zoom_ - 1e-9)));
    const int h = std::max(1, static_cast<int>(std::ceil(getViewSize().getHeight() * zoom_ - 1e-9)));
    if (backBuffer_) cairo_surface_destroy(backBuffer_);
    backBuffer_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // The old pixels are gone, so the window is resized to match and the whole view is marked
    // dirty.
    if (native_) native_->resize(w, h);
    dirtyRegion_ = getViewSize();
}

bool CFrame::setZoom(double zoom) {
    // The check !(zoom > 0) also rejects NaN. Setting the same zoom again succeeds without
    // rebuilding the buffer.
    if (!(zoom > 0) || !std::isfinite(zoom)) return false;
    if (zoom == zoom_) return true;
    zoom_ = zoom;
    makeBackBuffer();
    return true;
}

void CFrame::setViewSize(const CRect& rect, bool doInvalid) {
    CViewContainer::setViewSize(atOrigin(rect), doInvalid);
    makeBackBuffer();
}

void CFrame::invalidRect(const CRect& rect) {
    CRect r = rect;
    // The area is clipped to the frame, then merged into a single bounding rectangle, so two
    // distant small areas repaint everything between them.
    r.bound(getViewSize());
    dirtyRegion_.unite(r);
}

void CFrame::invalidChildRect(const CRect& rect) { invalidRect(rect); }

void CFrame::idle() {
    // Timers fire even during a nested paint, but drawing waits until that paint has finished.
    if (!onFrameThread()) return;
    CVSTGUITimer::fireDueTimers();
    if (painting_) return;
    invalidateDirtyViews();
    if (dirtyRegion_.isEmpty()) return;
    // The region is copied and cleared before painting, so areas invalidated while drawing stay
    // for the next idle.
    const CRect region = dirtyRegion_;
    dirtyRegion_ = CRect();
    paint(region);
}

void CFrame::render() {
    if (painting_) return;
    dirtyRegion_ = CRect();
    paint(getViewSize());
}

// Returns false when cairo fails to write the file.
bool CFrame::renderToPNG(const std::string& path) {
    render();
    return cairo_surface_write_to_png(backBuffer_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void CFrame::paint(const CRect& region) {
    const int bw = cairo_image_surface_get_width(backBuffer_);
    const int bh = cairo_image_surface_get_height(backBuffer_);
    // Whole pixels, so that repainted parts meet without seams.
    CRect px(region.left * zoom_, region.top * zoom_, region.right * zoom_, region.bottom * zoom_);
    px.makeIntegral().bound(CRect(0, 0, bw, bh));
    if (px.isEmpty()) return;
    const CRect r(px.left / zoom_, px.top / zoom_, px.right / zoom_, px.bottom / zoom_);

    // painting_ makes idle and render return early, so a draw cannot start inside another.
    painting_ = true;
    {
        // The context lives only in this block, so endDraw has run and the context is released
        // before the pixels are presented.
        auto context = owned(new CDrawContext(backBuffer_, zoom_));
        context->setClipRect(r);
        context->clearRect(r);
        drawRect(context, r);
        // Tooltips are drawn after drawRect, so they appear on top of every view.
        if (tooltipSupport_) tooltipSupport_->draw(context);
        context->endDraw();
    }
    painting_ = false;
    // Only the repainted pixel rectangle is sent to the window.
    if (native_) native_->present(backBuffer_, px);
}

void CFrame::onViewRemoved(CView* view) {
    if (tooltipSupport_) tooltipSupport_->onViewRemoved(view);
    if (focusView_ == view) focusView_ = nullptr;
    if (mouseOverView_ == view) mouseOverView_ = nullptr;
    if (mouseDownView_ == view) mouseDownView_ = nullptr;
    if (modalView_ == view) {
        modalView_ = nullptr;
        // Releases the reference taken in setModalView.
        view->forget();  // the modal reference; the remover still holds one
    }
}

void CFrame::registerKeyboardHook(IKeyboardHook* hook) {
    // Null hooks and duplicate hooks are ignored.
    if (hook && std::find(keyboardHooks_.begin(), keyboardHooks_.end(), hook) == keyboardHooks_.end())
        keyboardHooks_.push_back(hook);
}

void CFrame::unregisterKeyboardHook(IKeyboardHook* hook) {
    keyboardHooks_.erase(std::remove(keyboardHooks_.begin(), keyboardHooks_.end(), hook), keyboardHooks_.end());
}

void CFrame::setFocusView(CView* view) {
    if (view == focusView_) return;
    // Rejects views that belong to another frame or to no frame, and rejects the frame itself.
    if (view && (view->getFrame() != this || view == this)) return;
    // The old view is held while its looseFocus runs. focusView_ is already the new view by then,
    // so the callbacks see the change.
    SharedPointer<CView> old = focusView_;
    focusView_ = view;
    if (old) old->looseFocus();
    if (focusView_) focusView_->takeFocus();
}

bool CFrame::setModalView(CView* view) {
    if (view && modalView_) return false;
    if (!view) {
        if (CView* old = modalView_) removeView(old, true);  // onViewRemoved gives back the modal reference
        return true;
    }
    // On success the view carries the caller's reference plus two more: one for the container and
    // one for the modal role. A failed addView returns the container's reference.
    view->remember();  // the container's reference
    if (!addView(view)) {
        view->forget();
        return false;
    }
    view->remember();  // the modal reference
    modalView_ = view;
    return true;
}

void CFrame::enableTooltips(bool enable, std::uint32_t delayMs) {
    tooltips_ = enable;
    tooltipDelay_ = delayMs;
    if (tooltipSupport_) tooltipSupport_->hide();
    tooltipSupport_ = enable ? std::make_unique<CTooltipSupport>(this, delayMs) : nullptr;
}

void CFrame::updateMouseOver(const CPoint& where, const CButtonState& buttons) {
    CView* target = nullptr;
    if (modalView_) {
        // With a modal view, only the modal view or one of its descendants can be under the
        // pointer. Outside it the target is null, so views underneath receive an exit.
        if (modalView_->isVisible() && modalView_->hitTest(where, 0)) {
            target = modalView_;
            if (CViewContainer* c = modalView_->asViewContainer())
                if (CView* inner = c->getViewAt(where - c->getViewSize().getTopLeft(), true, true)) target = inner;
        }
    } else {
        target = getViewAt(where, true, true);
    }
    if (tooltipSupport_) {
        // No tooltip while a button is held.
        if (buttons.getButtonState())
            tooltipSupport_->onMouseDown();
        else
            tooltipSupport_->onMouseOver(target, where);
    }
    if (target == mouseOverView_) return;
    // Both views are held so that a callback that removes them cannot free them mid-call.
    SharedPointer<CView> old = mouseOverView_;
    SharedPointer<CView> now = target;
    mouseOverView_ = target;
    if (old) {
        CPoint p = where;
        old->frameToLocal(p);
        old->onMouseExited(p, buttons);
    }
    // An exit handler may have moved the mouse-over view again; an enter is sent only if the
    // target is still current.
    if (now && mouseOverView_ == now) {
        CPoint p = where;
        now->frameToLocal(p);
        now->onMouseEntered(p, buttons);
    }
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons) {
    mouseLocation_ = where;
    mouseButtons_ = buttons;
    updateMouseOver(where, buttons);
    if (focusView_) {
        CPoint p = where;
        focusView_->frameToLocal(p);
        // A press outside the focus view takes focus away.
        if (!focusView_->getViewSize().pointInside(p)) setFocusView(nullptr);
    }
    if (mouseDownView_) {
        // A press while another is held (a second button) goes to the holder.
        SharedPointer<CView> holder = mouseDownView_;
        CPoint p = where;
        return holder->onMouseDown(p, buttons);
    }
    if (modalView_) {
        SharedPointer<CView> modal = modalView_;
        CPoint p = where;
        const CMouseEventResult result = modal->onMouseDown(p, buttons);
        // The modal view keeps the press only if it handled it and is still modal, so later moves
        // and the release go to it.
        if (result == kMouseEventHandled && modalView_ == modal) mouseDownView_ = modal;
        return result;
    }
    return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons) {
    mouseLocation_ = where;
    mouseButtons_ = buttons;
    // The release goes to the holder first; enter and exit notices for the new position follow.
    const CMouseEventResult result = CViewContainer::onMouseUp(where, buttons);
    updateMouseOver(where, buttons);
    return result;
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    mouseLocation_ = where;
    mouseButtons_ = buttons;
    updateMouseOver(where, buttons);
    // While a press is held, moves go through the container, not straight to the modal view.
    if (modalView_ && !mouseDownView_) {
        SharedPointer<CView> modal = modalView_;
        CPoint p = where;
        return modal->onMouseMoved(p, buttons);
    }
    return CViewContainer::onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::onMouseCancel() { return CViewContainer::onMouseCancel(); }

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons) {
    mouseLocation_ = where;
    if (modalView_) {
        SharedPointer<CView> modal = modalView_;
        // Views under a modal view never scroll; the wheel is unhandled unless the modal view is
        // visible, mouse-enabled and hit.
        return modal->isVisible() && modal->getMouseEnabled() && modal->hitTest(where, buttons) &&
               modal->onWheel(where, axis, distance, buttons);
    }
    return CViewContainer::onWheel(where, axis, distance, buttons);
}

std::int32_t CFrame::onKeyDown(VstKeyCode& code) {
    // The loop works on a copy, so a hook that unregisters others does not break it; the
    // membership check skips hooks removed meanwhile.
    const std::vector<IKeyboardHook*> hooks = keyboardHooks_;
    for (IKeyboardHook* hook : hooks) {
        // A hook may unregister another one while it runs.
        if (std::find(keyboardHooks_.begin(), keyboardHooks_.end(), hook) == keyboardHooks_.end()) continue;
        if (hook->onKeyDown(code, this) == 1) return 1;
    }
    // The walk stops below the frame, because the frame's onKeyDown is this method and calling it
    // would recurse. Only a result of 1 stops it; -1 means unhandled.
    for (SharedPointer<CView> v = focusView_; v && v.get() != this; v = v->getParentView())
        if (v->onKeyDown(code) == 1) return 1;
    if (modalView_ && !focusView_) {
        SharedPointer<CView> modal = modalView_;
        return modal->onKeyDown(code);
    }
    return -1;
}

std::int32_t CFrame::onKeyUp(VstKeyCode& code) {
    const std::vector<IKeyboardHook*> hooks = keyboardHooks_;
    for (IKeyboardHook* hook : hooks) {
        if (std::find(keyboardHooks_.begin(), keyboardHooks_.end(), hook) == keyboardHooks_.end()) continue;
        if (hook->onKeyUp(code, this) == 1) return 1;
    }
    // Same order as onKeyDown: hooks, then the focus chain, then the modal view when nothing has
    // focus.
    for (SharedPointer<CView> v = focusView_; v && v.get() != this; v = v->getParentView())
        if (v->onKeyUp(code) == 1) return 1;
    if (modalView_ && !focusView_) {
        SharedPointer<CView> modal = modalView_;
        return modal->onKeyUp(code);
    }
    return -1;
}

bool CFrame::isInert() const { return ModalSession::isInert(this); }

bool CFrame::takeInput() {
    if (isInert()) return false;
    // The release of a press held across a modal session went to the
    // inert frame and was dropped: the press ends as cancelled.
    if (mouseDownView_ && sessionsBeforePress_ != ModalSession::begunCount()) onMouseCancel();
    return true;
}

CMouseEventResult CFrame::platformOnMouseDown(const CPoint& where, const CButtonState& buttons) {
    if (!takeInput()) return kMouseEventNotHandled;
    // A second button keeps the count from the first press.
    if (!mouseDownView_) sessionsBeforePress_ = ModalSession::begunCount();
    // Pixels are divided by the zoom: pixel 300 at zoom 1.5 is point 200.
    CPoint p = toPoints(where);
    return onMouseDown(p, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp(const CPoint& where, const CButtonState& buttons) {
    if (!takeInput()) return kMouseEventNotHandled;
    CPoint p = toPoints(where);
    return onMouseUp(p, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved(const CPoint& where, const CButtonState& buttons) {
    if (!takeInput()) return kMouseEventNotHandled;
    CPoint p = toPoints(where);
    return onMouseMoved(p, buttons);
}

void CFrame::platformOnMouseExited() {
    if (!takeInput()) return;
    // The tooltip is told the pointer rests on nothing; the view under the pointer gets an exit at
    // the last known location.
    if (tooltipSupport_) tooltipSupport_->onMouseOver(nullptr, mouseLocation_);
    if (!mouseOverView_) return;
    SharedPointer<CView> old = mouseOverView_;
    mouseOverView_ = nullptr;
    CPoint p = mouseLocation_;
    old->frameToLocal(p);
    old->onMouseExited(p, mouseButtons_);
}

// Not gated by takeInput, so a cancel reaches the frame even while it is inert.
void CFrame::platformOnMouseCancel() { onMouseCancel(); }

bool CFrame::platformOnMouseWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
                                  const CButtonState& buttons) {
    return takeInput() && onWheel(toPoints(where), axis, distance, buttons);
}

bool CFrame::platformOnKeyDown(VstKeyCode& code) { return !isInert() && onKeyDown(code) == 1; }

bool CFrame::platformOnKeyUp(VstKeyCode& code) { return !isInert() && onKeyUp(code) == 1; }

}  // namespace VSTGUI
