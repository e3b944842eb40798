#pragma once
#include <cstdint>
#include <string>

#include "platform/vstgui/crect.h"
#include "platform/vstgui/cvstgui_timer.h"
#include "platform/vstgui/shared_pointer.h"

namespace VSTGUI {

class CDrawContext;
class CFrame;
class CView;

// The frame's tooltips: when the pointer rests on a view that has a tooltip
// attribute for the frame's delay, its text is shown in a small box by the
// pointer, over everything else; moving to another view, pressing a button
// or leaving the frame hides it. The frame owns one while tooltips are on.
class CTooltipSupport {
public:
    CTooltipSupport(CFrame* frame, std::uint32_t delayMs);
    ~CTooltipSupport();
    CTooltipSupport(const CTooltipSupport&) = delete;
    CTooltipSupport& operator=(const CTooltipSupport&) = delete;

    // The frame reports the view under the pointer (null for none) and the
    // pointer's position in frame points.
    void onMouseOver(CView* view, const CPoint& where);
    // A press, or a move with a button held: hidden until the pointer reaches another view.
    void onMouseDown();
    void hide();
    void onViewRemoved(CView* view);

    // Draws the shown box; the frame calls it after its views.
    void draw(CDrawContext* context);
    bool isVisible() const { return !text_.empty(); }
    const std::string& getText() const { return text_; }
    // Where the box is, in frame points (empty when hidden).
    CRect getBounds() const { return isVisible() ? bounds_ : CRect(); }

    // The tooltip text of a view, empty when it has none.
    static std::string tooltipOf(const CView* view);

private:
    void show();

    CFrame* frame_;
    std::uint32_t delay_;
    CView* view_ = nullptr;
    bool suppressed_ = false;  // after a press, until the pointer reaches another view
    CPoint where_;
    std::string text_;
    CRect bounds_;
    SharedPointer<CVSTGUITimer> timer_;
};

}  // namespace VSTGUI
