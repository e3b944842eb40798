#pragma once
#include "platform/vstgui/coffscreen_context.h"

namespace lumivex_test {

// A bitmap of w x h points in one colour, at a scale factor.
inline VSTGUI::SharedPointer<VSTGUI::CBitmap> solid_bitmap(VSTGUI::CCoord w, VSTGUI::CCoord h, VSTGUI::CColor c,
                                                           double scale = 1)
{
    auto paint = VSTGUI::COffscreenContext::create(nullptr, w, h, scale);
    paint->setFillColor(c);
    paint->drawRect(VSTGUI::CRect(0, 0, w, h), VSTGUI::kDrawFilled);
    paint->endDraw();
    return VSTGUI::shared(paint->getBitmap());
}

}  // namespace lumivex_test
