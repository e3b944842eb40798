/*
 * Implements the zooming, panning scroll view around its first child, which must be a
 * CZTScrollViewContentView. fitContent or a zoom change sets zoom and calls updateZoom, which
 * resizes the container to the zoomed content, places the child and restores the saved scroll
 * positions. Wheel and keyboard zoom both clamp zoom to [kMinZoom, kMaxZoom] and do nothing while
 * zoom is still 0. Panning records the scrollbar values at the press and derives new ones from the
 * pointer's distance on each move. The keyboard hook is registered with the frame on attach and
 * unregistered on removal.
 */
#include "effect/controls/czt_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "effect/controls/compute_fit_scale.h"
#include "effect/controls/czt_scroll_view_content_view.h"
#include "platform/vstgui/cframe.h"

namespace zt1 {

using namespace VSTGUI;

namespace {

// Multiplicative zoom steps per wheel notch or key press; the fine variants are used with Shift.
constexpr double kWheelStep = 1.09;
constexpr double kFineWheelStep = 1.05;
constexpr double kKeyStep = 1.1;
constexpr double kFineKeyStep = 1.01;

CZTScrollViewContentView* asContent(CView* view) { return dynamic_cast<CZTScrollViewContentView*>(view); }

// A missing scrollbar reads as position 0.
float valueOf(const CScrollbar* bar) { return bar ? bar->getValue() : 0.f; }

// The scrollbar value that puts the content point under `pointer` back under
// it after the content grew from oldLength to newLength along one axis.
double anchoredValue(double pointer, double oldStart, double oldLength, double newLength, double range)
{
    // Scales the pointer's distance from the content's start by the growth. Example: pointer 100,
    // old start -50, length 200 growing to 400, gives a new start of -200; with a range of 300 the
    // value is 0.667.
    const double newStart = pointer - (pointer - oldStart) * (newLength / oldLength);
    return -newStart / range;
}

// Where content of that length starts along an axis of the visible part:
// centred on a whole point when it fits; otherwise the scroll offset alone places it.
CCoord centredStart(CCoord content, CCoord visible)
{
    // Content 80 wide in a visible width of 101 starts at round(10.5) = 11; content wider than the
    // view starts at 0.
    return content < visible ? std::round((visible - content) / 2) : 0;
}

}  // namespace

CZTScrollView::CZTScrollView(const CRect& size, const CRect& containerSize, std::int32_t style, CCoord scrollbarWidth,
                             CBitmap* background)
    : CScrollView(size, containerSize, style, scrollbarWidth, background)
{}

CZTScrollView::CZTScrollView(const CZTScrollView& other)
    : CScrollView(other)
    , IKeyboardHook(other)
    , zoom(other.zoom)
    , savedScrollX(other.savedScrollX)
    , savedScrollY(other.savedScrollY)
    , dragStartScrollX(other.dragStartScrollX)
    , dragStartScrollY(other.dragStartScrollY)
    , dragStart(other.dragStart)
{}

void CZTScrollView::placeContent(CView* view, const CRect& size)
{
    // The kit keeps a container that fits at the top left; the picture sits in the middle.
    const CRect client = getVisibleClientRect();
    const CPoint start(centredStart(size.getWidth(), client.getWidth()),
                       centredStart(size.getHeight(), client.getHeight()));
    // The rectangle is offset by the current scroll offset so that, once the kit scrolls, the
    // content's top left lines up with the start computed above.
    view->setViewSize(CRect(0, 0, size.getWidth(), size.getHeight()).offset(getScrollOffset() + start), true);
}

void CZTScrollView::scrollTo(CScrollbar* bar, double value)
{
    // The scrollbar clamps the value to [0, 1].
    bar->setValue(static_cast<float>(value));  // kept within [0, 1]
    bar->onVisualChange();
    // The scrollbar notifies this view, which then scrolls the content.
    bar->valueChanged();  // this view listens and scrolls the content
    bar->setDirty();
}

void CZTScrollView::updateZoom()
{
    // Only the first child is zoomed; any other kind of child leaves updateZoom without effect.
    CView* view = getView(0);
    CZTScrollViewContentView* content = asContent(view);
    if (!content) return;
    const CRect natural = content->getContentSize();
    // No picture yet: keep the view as it is, so that the first one can fit.
    if (natural.isEmpty() || !(zoom > 0)) return;

    // The size before zooming tells which axes were scrolled and so have a position to save.
    const CRect old = view->getViewSize();
    const CRect visible = getVisibleClientRect();
    CScrollbar* h = getHorizontalScrollbar();
    CScrollbar* v = getVerticalScrollbar();
    // Only a scrolled axis has a position worth keeping.
    if (visible.getWidth() < old.getWidth()) savedScrollX = valueOf(h);
    if (visible.getHeight() < old.getHeight()) savedScrollY = valueOf(v);

    // Natural 400 by 300 content at zoom 1.5 becomes a 600 by 450 container.
    const CRect zoomed(0, 0, natural.getWidth() * zoom, natural.getHeight() * zoom);
    // The zoomed content is the scroll range.
    setContainerSize(zoomed);
    placeContent(view, zoomed);
    const CRect client = getVisibleClientRect();
    // A saved position is restored only on an axis that still scrolls after the zoom; otherwise
    // centring places the content.
    if (h && zoomed.getWidth() > client.getWidth()) scrollTo(h, savedScrollX);
    if (v && zoomed.getHeight() > client.getHeight()) scrollTo(v, savedScrollY);
    invalid();
}

bool CZTScrollView::fitContent(const CPoint& contentSize, const CPoint& viewSize)
{
    // computeFitScale returns 0 or less for sizes it cannot fit, and then the zoom is left
    // untouched.
    const double fit = computeFitScale(contentSize.x, contentSize.y, viewSize.x, viewSize.y);
    if (!(fit > 0)) return false;
    // A fit scale of 0.5 gives zoom 0.455, leaving the margin.
    zoom = kFitShare * fit;
    updateZoom();
    return true;
}

CMouseEventResult CZTScrollView::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const CMouseEventResult result = CScrollView::onMouseDown(where, buttons);
    CRect panArea = getViewSize();
    // The strips where the scrollbars sit are excluded, so pressing a scrollbar never starts a
    // pan.
    panArea.right -= getScrollbarWidth();
    panArea.bottom -= getScrollbarWidth();
    // Only a press with the left button alone starts a pan.
    if (!panArea.pointInside(where) || buttons.getButtonState() != kLButton) return result;
    dragStart = where;
    dragStartScrollX = valueOf(getHorizontalScrollbar());
    dragStartScrollY = valueOf(getVerticalScrollbar());
    // The first move has zero distance, so pan leaves both scrollbars as they are.
    return onMouseMoved(where, buttons);
}

CMouseEventResult CZTScrollView::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    // A press that a child took (a scrollbar's drag) stays the child's.
    if (buttons.getButtonState() != kLButton || getMouseDownView()) return CScrollView::onMouseMoved(where, buttons);
    // Without content the move is still taken, so nothing below handles the drag.
    if (!getView(0)) return kMouseEventHandled;
    const CRect range = getContainerSize();
    const CRect client = getVisibleClientRect();
    const auto pan = [this](CScrollbar* bar, double distance, float startValue, double length) {
        // Hidden scrollbars and a content no larger than the view (length 0 or less) are skipped.
        if (!bar || !bar->isVisible() || distance == 0 || !(length > 0)) return;
        // Dividing by the scrollable length maps points to scrollbar units; dragging right by 30
        // points over a 300-point range lowers the value by 0.1, so the content follows the
        // pointer.
        scrollTo(bar, startValue - distance / length);
    };
    pan(getHorizontalScrollbar(), where.x - dragStart.x, dragStartScrollX, range.getWidth() - client.getWidth());
    pan(getVerticalScrollbar(), where.y - dragStart.y, dragStartScrollY, range.getHeight() - client.getHeight());
    return kMouseEventHandled;
}

bool CZTScrollView::onWheel(const CPoint& where, const CMouseWheelAxis&, const float& distance,
                            const CButtonState& buttons)
{
    // Until the first picture is fitted there is nothing to zoom.
    if (!(zoom > 0)) return true;
    const double old = zoom;
    // Shift gives the finer step; a zero distance leaves the zoom unchanged.
    const double step = (buttons & kShift) ? kFineWheelStep : kWheelStep;
    if (distance > 0)
        zoom = std::min(zoom * step, kMaxZoom);
    else if (distance < 0)
        zoom = std::max(zoom / step, kMinZoom);
    CView* view = getView(0);
    // An unchanged zoom, including one already at a limit, needs no relayout.
    if (!view || zoom == old) return true;

    const CRect before = view->getViewSize();
    updateZoom();
    const CRect after = view->getViewSize();
    // The pointer in the scroll view's own coordinates, matching the content rectangles measured
    // before and after.
    const CPoint pointer = where - getViewSize().getTopLeft();
    const CRect range = getContainerSize();
    const CRect client = getVisibleClientRect();
    const double rangeX = range.getWidth() - client.getWidth();
    const double rangeY = range.getHeight() - client.getHeight();
    // Each axis is anchored only where it scrolls and the old content had a size, which keeps
    // anchoredValue from dividing by zero.
    if (CScrollbar* h = getHorizontalScrollbar(); h && rangeX > 0 && before.getWidth() > 0)
        scrollTo(h, anchoredValue(pointer.x, before.left, before.getWidth(), after.getWidth(), rangeX));
    if (CScrollbar* v = getVerticalScrollbar(); v && rangeY > 0 && before.getHeight() > 0)
        scrollTo(v, anchoredValue(pointer.y, before.top, before.getHeight(), after.getHeight(), rangeY));
    return true;
}

void CZTScrollView::setViewSize(const CRect& rect, bool doInvalid)
{
    // Laid out with every scrollbar in place, then hidden again where not needed.
    const std::int32_t style = getStyle();
    // Turning auto-hide off for the base layout makes it size the visible area with both
    // scrollbars reserved.
    setStyle(style & ~kAutoHideScrollbars);
    CScrollView::setViewSize(rect, doInvalid);
    setStyle(style);
    // Setting the container again with the restored style lets the kit show or hide each scrollbar
    // for the new size.
    setContainerSize(getContainerSize(), true);
    // The content keeps its size and is re-centred for the new visible area.
    if (CView* view = getView(0)) placeContent(view, view->getViewSize());
}

bool CZTScrollView::attached(CView* parent)
{
    // Only a frame can hold a keyboard hook; any other parent registers nothing.
    if (auto* frame = dynamic_cast<CFrame*>(parent)) frame->registerKeyboardHook(this);
    return CScrollView::attached(parent);
}

bool CZTScrollView::removed(CView* parent)
{
    if (auto* frame = dynamic_cast<CFrame*>(parent)) frame->unregisterKeyboardHook(this);
    return CScrollView::removed(parent);
}

std::int32_t CZTScrollView::onKeyDown(const VstKeyCode& code, CFrame*)
{
    // Returning -1 leaves keys without Ctrl to other handlers.
    if (!(code.modifier & MODIFIER_CONTROL)) return -1;
    const double step = (code.modifier & MODIFIER_SHIFT) ? kFineKeyStep : kKeyStep;
    const double old = zoom;
    switch (code.character) {
    case '+':
        if (zoom > 0) zoom = std::min(zoom * step, kMaxZoom);
        break;
    case '-':
        if (zoom > 0) zoom = std::max(zoom / step, kMinZoom);
        break;
    case '0':
        if (code.modifier & MODIFIER_ALTERNATE) {
            // Alt+Ctrl+0 sets 100 % only once a picture has been fitted.
            if (zoom > 0) zoom = 1;
        } else if (CZTScrollViewContentView* content = asContent(getView(0))) {
            // fitContent already ran updateZoom, so this returns at once rather than reaching the
            // zoom comparison below.
            fitContent(content->getContentSize().getSize(), getViewSize().getSize());
            return 1;
        }
        break;
    default: return -1;
    }
    // A zoom already at a limit, or still 0, is not relaid out.
    if (zoom != old) updateZoom();
    return 1;
}

// Key releases are never taken.
std::int32_t CZTScrollView::onKeyUp(const VstKeyCode&, CFrame*) { return -1; }

}  // namespace zt1
