/*
 * Runs layoutViews after attaching, after a size change and after a child is added. Layout happens
 * only while the container is attached and only once the base call has succeeded; when the base
 * call fails, false is returned and nothing is laid out.
 */
#include "platform/vstgui/cauto_layout_container_view.h"

namespace VSTGUI {

bool CAutoLayoutContainerView::attached(CView* parent) {
    if (!CViewContainer::attached(parent)) return false;
    layoutViews();
    return true;
}

void CAutoLayoutContainerView::setViewSize(const CRect& rect, bool invalid) {
    // The old size is kept so that a call which changes only the origin skips layout.
    const CPoint before = getViewSize().getSize();
    CViewContainer::setViewSize(rect, invalid);
    // Moving keeps the children where they are in the container's coordinates.
    if (isAttached() && getViewSize().getSize() != before) layoutViews();
}

bool CAutoLayoutContainerView::addView(CView* view) {
    if (!CViewContainer::addView(view)) return false;
    if (isAttached()) layoutViews();
    return true;
}

bool CAutoLayoutContainerView::addView(CView* view, CView* before) {
    if (!CViewContainer::addView(view, before)) return false;
    if (isAttached()) layoutViews();
    return true;
}

}  // namespace VSTGUI
