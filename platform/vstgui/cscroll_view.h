#pragma once
#include <cstdint>

#include "platform/vstgui/cscrollbar.h"
#include "platform/vstgui/cview_container.h"
#include "platform/vstgui/icontrol_listener.h"

namespace VSTGUI {

// A view onto a larger area, the container, with scrollbars along its right
// and bottom edges. Views added to a scroll view are its content: they are
// placed in the container's coordinates, clipped to the visible part (the
// view less the scrollbars shown) and moved as it scrolls. A container
// smaller than the visible part along an axis stays at that axis's start
// (top or left); a view that wants its content centred places it itself.
// getNbViews and getView count the content only.
class CScrollView : public CViewContainer, public IControlListener {
public:
    enum CScrollViewStyle : std::int32_t {
        kHorizontalScrollbar = 1 << 1,
        kVerticalScrollbar = 1 << 2,
        // Without it, a one-point line in the frame colour outlines the view.
        kDontDrawFrame = 1 << 3,
        // A scrollbar shows only while the container is longer than the visible part.
        kAutoHideScrollbars = 1 << 5,
    };
    // Tags of the two scrollbars.
    static constexpr std::int32_t kHSBTag = 0x68736220;  // 'hsb '
    static constexpr std::int32_t kVSBTag = 0x76736220;  // 'vsb '

    CScrollView(const CRect& size, const CRect& containerSize, std::int32_t style, CCoord scrollbarWidth = 16,
                CBitmap* background = nullptr);
    // The settings and scrollbar colours of the other view, without its content.
    CScrollView(const CScrollView& other);
    ~CScrollView() override;

    // keepVisibleArea keeps the scroll offset in points (as far as the new
    // size allows); otherwise the scrollbars keep their values.
    virtual void setContainerSize(const CRect& containerSize, bool keepVisibleArea = false);
    const CRect& getContainerSize() const { return containerSize_; }
    std::int32_t getStyle() const { return style_; }
    virtual void setStyle(std::int32_t style);
    CCoord getScrollbarWidth() const { return scrollbarWidth_; }
    void setScrollbarWidth(CCoord width);
    // Null when the style has no such scrollbar; an auto-hidden one exists but is invisible.
    CScrollbar* getVerticalScrollbar() const { return vsb_; }
    CScrollbar* getHorizontalScrollbar() const { return hsb_; }

    // Where the container's top left lies in the visible part: between
    // -(container - visible) and 0 along an axis that scrolls, 0 along one
    // that does not. Offsets out of range are brought back.
    virtual void setScrollOffset(CPoint offset, bool withRedraw = false);
    const CPoint& getScrollOffset() const { return offset_; }
    void resetScrollOffset();
    // Scrolls as little as needed to show a rectangle of container coordinates.
    void makeRectVisible(const CRect& rect);
    // The visible part, in this view's own coordinates (its top left is 0, 0).
    CRect getVisibleClientRect() const { return client_; }
    // The line around the view unless kDontDrawFrame.
    void setFrameColor(const CColor& color);
    CColor getFrameColor() const { return frameColor_; }

    bool addView(CView* view) override;
    bool addView(CView* view, CView* before) override;
    bool removeView(CView* view, bool withForget = true) override;
    bool removeAll(bool withForget = true) override;
    std::uint32_t getNbViews() const override;
    CView* getView(std::uint32_t index) const override;

    void setViewSize(const CRect& rect, bool invalid = true) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    // The content first; then the vertical scrollbar (the horizontal one for
    // the X axis, with Shift, or when there is no vertical one).
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    // A scrollbar's value moved: scroll to it.
    void valueChanged(CControl* control) override;
    CView* newCopy() const override { return new CScrollView(*this); }

private:
    void makeScrollbars();
    // Places the scrollbars and the visible part and scrolls to the scrollbars' values.
    void layout(bool keepOffset);
    CPoint offsetForValues() const;
    CPoint clampOffset(CPoint offset) const;
    void moveContent(const CPoint& to);
    void showOffsetInScrollbars();

    CRect containerSize_;
    std::int32_t style_;
    CCoord scrollbarWidth_;
    CViewContainer* content_ = nullptr;
    CScrollbar* hsb_ = nullptr;
    CScrollbar* vsb_ = nullptr;
    CRect client_;
    CPoint offset_;
    CColor frameColor_ = kBlackCColor;
};

}  // namespace VSTGUI
