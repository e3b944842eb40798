#pragma once
#include <cstdint>

#include "platform/vstgui/cscroll_view.h"
#include "platform/vstgui/ikeyboard_hook.h"

namespace zt1 {

// The preview's scroller: its first content view, a CZTScrollViewContentView,
// is shown at `zoom` times its natural size. The mouse wheel zooms around the
// pointer (Shift for finer steps), Ctrl with '+', '-', '0' (fit) and Alt+'0'
// (100 %) zoom from the keyboard whichever view has the focus, and dragging
// with the left button pans. The zoomed content is also the scroll range.
class CZTScrollView : public VSTGUI::CScrollView, public VSTGUI::IKeyboardHook {
public:
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 10;
    // A fitted picture fills this share of the view, leaving a dark margin.
    static constexpr double kFitShare = 0.91;

    CZTScrollView(const VSTGUI::CRect& size, const VSTGUI::CRect& containerSize, std::int32_t style,
                  VSTGUI::CCoord scrollbarWidth = 16, VSTGUI::CBitmap* background = nullptr);
    CZTScrollView(const CZTScrollView& other);

    VSTGUI::CView* newCopy() const override { return new CZTScrollView(*this); }
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
                 const VSTGUI::CButtonState& buttons) override;
    void setViewSize(const VSTGUI::CRect& rect, bool invalid = true) override;
    bool removed(VSTGUI::CView* parent) override;
    bool attached(VSTGUI::CView* parent) override;

    // The frame's keyboard hook (registered while the frame is the parent).
    std::int32_t onKeyDown(const VSTGUI::VstKeyCode& code, VSTGUI::CFrame* frame) override;
    std::int32_t onKeyUp(const VSTGUI::VstKeyCode& code, VSTGUI::CFrame* frame) override;
    using VSTGUI::CScrollView::onKeyDown;
    using VSTGUI::CScrollView::onKeyUp;

    // Sizes the content to `zoom` and places it: centred along an axis where
    // it is smaller than the view, else at the scroll position kept for that
    // axis. Without a content view, or before it has a size, nothing happens.
    void updateZoom();
    // 0 until a picture has been fitted.
    double getZoom() const { return zoom; }
    // Takes effect with the next updateZoom.
    void setZoom(double value) { zoom = value; }
    // zoom = kFitShare of the scale at which content of that size fits a view
    // of that size, then updateZoom; false (nothing changed) for an empty size.
    bool fitContent(const VSTGUI::CPoint& contentSize, const VSTGUI::CPoint& viewSize);

private:
    // The content at that size where the scroll offset puts it, centred
    // along each axis where it is shorter than the visible part.
    void placeContent(VSTGUI::CView* view, const VSTGUI::CRect& size);
    // One axis of a pan or a zoom: the scrollbar gets the value and scrolls the content.
    void scrollTo(VSTGUI::CScrollbar* bar, double value);

    double zoom = 0;
    float savedScrollX = 0.5f;
    float savedScrollY = 0.5f;
    float dragStartScrollX = 0;
    float dragStartScrollY = 0;
    VSTGUI::CPoint dragStart;
};

}  // namespace zt1
