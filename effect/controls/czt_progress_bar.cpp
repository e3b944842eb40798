/*
 * Draws a horizontal bar filled from the left in proportion to a value, over the view's normal
 * background.
 */
#include "effect/controls/czt_progress_bar.h"

#include "platform/vstgui/cdraw_context.h"

namespace zt1 {

using namespace VSTGUI;

CZTProgressBar::CZTProgressBar(const CRect& size) : CView(size) {}

void CZTProgressBar::draw(CDrawContext* context)
{
    CView::draw(context);
    const CRect r = getViewSize();
    context->setFillColor(barColor_);
    // The filled width is value_ times the view's width, so 0.25 on a 200-point view fills 50
    // points; value_ is used as given.
    context->drawRect(CRect(r.left, r.top, r.left + r.getWidth() * value_, r.bottom), kDrawFilled);
}

}  // namespace zt1
