/*
 * Tracks three flags, pressed, hover and on, from the base button's mouse events and value. draw
 * picks the background half and the icon cell from those flags. Each handler marks the view dirty
 * so the next draw shows the change.
 */
#include "effect/controls/czt_button.h"

#include <cmath>

#include "platform/vstgui/cdraw_context.h"

namespace zt1 {

using namespace VSTGUI;

CZTButton::CZTButton(const CRect& size, IControlListener* listener, std::int32_t tag, std::int32_t style,
                     const char* backgroundName)
    : CTextButton(size, listener, tag, nullptr, style)
{
    if (backgroundName) setBackground(makeOwned<CBitmap>(CResourceDescription(backgroundName)));
}

void CZTButton::setValue(float value)
{
    // An unchanged value returns early, which skips a redraw.
    if (value == getValue()) return;
    CTextButton::setValue(value);
    on = value > 0.5f;
    setDirty(true);
}

CMouseEventResult CZTButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const CMouseEventResult result = CTextButton::onMouseDown(where, buttons);
    // pressed is set only when the base class took the press.
    if (result == kMouseEventHandled) {
        pressed = true;
        setDirty(true);
    }
    return result;
}

CMouseEventResult CZTButton::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    const CMouseEventResult result = CTextButton::onMouseUp(where, buttons);
    pressed = false;
    // Read after the base class has handled the release, so on follows whatever value the base
    // class left.
    on = getValue() > 0.5f;
    setDirty(true);
    return result;
}

// A cancelled press lets go as a release does.
CMouseEventResult CZTButton::onMouseCancel()
{
    pressed = false;
    on = getValue() > 0.5f;
    setDirty(true);
    return CTextButton::onMouseCancel();
}

CMouseEventResult CZTButton::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
    CTextButton::onMouseEntered(where, buttons);
    hover = true;
    setDirty(true);
    // Reports the event as handled whatever the base class returned, and likewise on exit.
    return kMouseEventHandled;
}

CMouseEventResult CZTButton::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    CTextButton::onMouseExited(where, buttons);
    hover = false;
    setDirty(true);
    return kMouseEventHandled;
}

void CZTButton::draw(CDrawContext* context)
{
    bounceValue();
    const CRect r = getViewSize();
    // An offset of half the picture's height shows the lower, pressed face: a background 80 high
    // is shifted by 40.
    if (CBitmap* back = getBackground()) back->draw(context, r, CPoint(0, pressed ? back->getHeight() / 2 : 0), 1.f);
    if (CBitmap* icon = getIcon(); icon && !icon->isEmpty()) {
        const CCoord cw = icon->getWidth() / 2, ch = icon->getHeight() / 2;
        const CPoint c = r.getCenter();
        auto round = [](CCoord v) { return std::floor(v + 0.5); };
        // Rounds the half-size cell to whole points. A 40 x 40 sheet gives a 20 x 20 cell, which
        // centred at (50, 15) becomes (40, 5, 60, 25).
        const CRect cell(round(c.x - cw / 2), round(c.y - ch / 2), round(c.x + cw / 2), round(c.y + ch / 2));
        icon->draw(context, cell, CPoint(hover ? cw : 0, on ? ch : 0), 1.f);
    }
    setDirty(false);
}

}  // namespace zt1
