/*
 * Builds a bitmap newWidth points wide on an offscreen context: the source's left quarter, then
 * its column at the quarter mark repeated, then its right quarter.
 */
#include "effect/controls/make_stretched_bitmap.h"

#include <cmath>

#include "platform/vstgui/coffscreen_context.h"

namespace zt1 {

using namespace VSTGUI;

SharedPointer<CBitmap> make_stretched_bitmap(CFrame* frame, CBitmap* source, int newWidth)
{
    if (!source || source->isEmpty()) return nullptr;
    const CCoord w = source->getWidth();
    const CCoord q = std::floor(w * 0.25), height = std::floor(source->getHeight());
    auto offscreen = COffscreenContext::create(frame, newWidth, height, 1);
    if (!offscreen) return nullptr;
    offscreen->beginDraw();
    source->draw(offscreen, CRect(0, 0, q, height), CPoint(0, 0), 1.f);
    // With w = 40 and newWidth = 100, q = 10: columns 10 through 89 each copy source column 10,
    // and 90 to 100 take source columns 30 to 40.
    for (CCoord x = q; x <= newWidth - q - 1; ++x)
        source->draw(offscreen, CRect(x, 0, x + 1, height), CPoint(q, 0), 1.f);
    source->draw(offscreen, CRect(newWidth - q, 0, newWidth, height), CPoint(w - q, 0), 1.f);
    offscreen->endDraw();
    return shared(offscreen->getBitmap());
}

}  // namespace zt1
