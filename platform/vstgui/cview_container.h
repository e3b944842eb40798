#pragma once
#include <cstdint>
#include <vector>

#include "platform/vstgui/ccolor.h"
#include "platform/vstgui/cview.h"

namespace VSTGUI {

// A view holding child views, later children on top. Children sizes are in
// the container's coordinates. Mouse events go to the top-most child under
// the point first and on to the next one while a child does not handle
// them; the child that takes a press gets the moves and the release. A view
// added while the container is attached is attached at once. On false from
// addView the caller keeps its reference.
class CViewContainer : public CView {
public:
    explicit CViewContainer(const CRect& size);
    // Copies the container's settings, not its children.
    CViewContainer(const CViewContainer& other);
    ~CViewContainer() override;

    // Takes over the caller's reference (a new view is handed over as it is).
    virtual bool addView(CView* view);
    virtual bool addView(CView* view, CView* before);
    // withForget releases the container's reference.
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    bool isChild(const CView* view) const;
    virtual std::uint32_t getNbViews() const { return static_cast<std::uint32_t>(children_.size()); }
    virtual CView* getView(std::uint32_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    bool changeViewZOrder(CView* view, std::uint32_t newIndex);
    // The top-most visible child at a point in this container's coordinates
    // (its children's); deep looks into child containers.
    CView* getViewAt(const CPoint& where, bool deep = false, bool mustBeMouseEnabled = false) const;

    void setBackgroundColor(const CColor& color);
    CColor getBackgroundColor() const { return backgroundColor_; }

    CViewContainer* asViewContainer() override { return this; }
    // Redraw request for a rectangle in this container's own coordinates.
    virtual void invalidChildRect(const CRect& rect);

    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void drawBackgroundRect(CDrawContext* context, const CRect& rect) override;
    // Children reach the frame with the container.
    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    bool isDirty() const override;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    // Children that are dirty ask for their redraw (the frame's idle runs this).
    void invalidateDirtyViews();
    // The child that holds the mouse since it took a press, or null.
    CView* getMouseDownView() const { return mouseDownView_; }

protected:
    // Called after a view joined or left, for containers that place their children.
    virtual void childrenChanged() {}

    CView* mouseDownView_ = nullptr;

private:
    bool insert(CView* view, std::size_t index);
    std::vector<SharedPointer<CView>> children_;
    CColor backgroundColor_ = kTransparentCColor;
};

}  // namespace VSTGUI
