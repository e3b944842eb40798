/*
 * Draws the dialogs' small icons with vector paths scaled to a square fitted into the given box.
 * Each glyph works in units of the square's side divided by 16 (32 for the warning), so shapes
 * keep their proportions at any size. Every glyph saves the context's global state first and
 * restores it at the end, so the colours, line widths and styles set here do not leak to the
 * caller. A path fill goes through the local fill helper, which sets the fill colour right before
 * filling.
 */
#include "platform/vstgui/dialog_glyphs.h"

#include <algorithm>

#include "platform/vstgui/cdraw_context.h"

namespace VSTGUI {

namespace {

// A square of the box's smaller side, centred in it.
CRect square(const CRect& box) {
    // Example: a box at (0, 0) sized 40 by 20 gives s = 20 and the square (10, 0, 30, 20).
    const CCoord s = std::min(box.getWidth(), box.getHeight());
    const CCoord x = box.left + (box.getWidth() - s) / 2, y = box.top + (box.getHeight() - s) / 2;
    return CRect(x, y, x + s, y + s);
}

void fill(CDrawContext* context, CGraphicsPath* path, const CColor& color) {
    context->setFillColor(color);
    context->drawGraphicsPath(path, CDrawContext::kPathFilled);
}

}  // namespace

void DialogGlyphs::folder(CDrawContext* context, const CRect& box, const CColor& color) {
    const CRect b = square(box);
    const CCoord u = b.getWidth() / 16;
    context->saveGlobalState();
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    auto tab =
        context->createRoundRectGraphicsPath(CRect(b.left + u, b.top + 2.5 * u, b.left + 7 * u, b.top + 6 * u), u);
    fill(context, tab, color);
    // The body fills the width less one unit each side and ends 2.5 units above the bottom.
    auto body =
        context->createRoundRectGraphicsPath(CRect(b.left + u, b.top + 4 * u, b.right - u, b.bottom - 2.5 * u), u);
    fill(context, body, color);
    context->restoreGlobalState();
}

void DialogGlyphs::file(CDrawContext* context, const CRect& box, const CColor& color) {
    const CRect b = square(box);
    const CCoord u = b.getWidth() / 16;
    const CCoord l = b.left + 3 * u, t = b.top + 1.5 * u, r = b.right - 3 * u, bo = b.bottom - 1.5 * u;
    const CCoord fold = 4 * u;
    context->saveGlobalState();
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    context->setFrameColor(color);
    context->setLineWidth(1.2 * u);
    context->setLineStyle(CLineStyle{CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound, 0, {}});
    // Outline of a page whose top-right corner is cut by fold units.
    context->drawPolygon({CPoint(l, t), CPoint(r - fold, t), CPoint(r, t + fold), CPoint(r, bo), CPoint(l, bo)},
                         kDrawStroked);
    // These two strokes are the inner edges of the folded corner, closing the cut into a dog-ear.
    context->drawLines(
        {{CPoint(r - fold, t), CPoint(r - fold, t + fold)}, {CPoint(r - fold, t + fold), CPoint(r, t + fold)}});
    context->restoreGlobalState();
}

void DialogGlyphs::parentFolder(CDrawContext* context, const CRect& box, const CColor& color) {
    const CRect b = square(box);
    const CCoord u = b.getWidth() / 16;
    const CCoord cx = b.left + 8 * u;
    context->saveGlobalState();
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    context->setFrameColor(color);
    context->setLineWidth(1.6 * u);
    context->setLineStyle(CLineStyle{CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound, 0, {}});
    // A shaft from 3 units below the top to 3 units above the bottom, and two strokes from its top
    // tip, 4.5 units out to each side and down, forming the arrowhead.
    context->drawLines({{CPoint(cx, b.top + 3 * u), CPoint(cx, b.bottom - 3 * u)},
                        {CPoint(cx, b.top + 3 * u), CPoint(cx - 4.5 * u, b.top + 7.5 * u)},
                        {CPoint(cx, b.top + 3 * u), CPoint(cx + 4.5 * u, b.top + 7.5 * u)}});
    context->restoreGlobalState();
}

void DialogGlyphs::warning(CDrawContext* context, const CRect& box, const CColor& color, const CColor& mark) {
    const CRect b = square(box);
    const CCoord u = b.getWidth() / 32;
    context->saveGlobalState();
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    context->setFillColor(color);
    context->setFrameColor(color);
    // The stroke is in the same colour as the fill, and with round joins it softens the triangle's
    // corners.
    context->setLineWidth(3 * u);
    context->setLineStyle(CLineStyle{CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound, 0, {}});
    const std::vector<CPoint> triangle{CPoint(b.left + 16 * u, b.top + 3 * u),
                                       CPoint(b.right - 2 * u, b.bottom - 4 * u),
                                       CPoint(b.left + 2 * u, b.bottom - 4 * u)};
    context->drawPolygon(triangle, kDrawFilledAndStroked);
    context->setFillColor(mark);
    // The mark's bar, 3 units wide with fully rounded ends, drawn over the triangle in the mark
    // colour.
    auto bar = context->createRoundRectGraphicsPath(
        CRect(b.left + 14.5 * u, b.top + 10 * u, b.left + 17.5 * u, b.top + 20.5 * u), 1.5 * u);
    fill(context, bar, mark);
    // The dot sits 2 units below the bar and uses the fill colour already set to mark.
    context->drawEllipse(CRect(b.left + 14.3 * u, b.top + 22.5 * u, b.left + 17.7 * u, b.top + 25.9 * u), kDrawFilled);
    context->restoreGlobalState();
}

}  // namespace VSTGUI
