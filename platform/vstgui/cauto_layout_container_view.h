#pragma once
#include "platform/vstgui/cview_container.h"

namespace VSTGUI {

// A container that places its children itself: layoutViews runs when the
// container is attached, when its size changes while attached and when it
// gains a view while attached. Before it is attached nothing is placed.
class CAutoLayoutContainerView : public CViewContainer {
public:
    explicit CAutoLayoutContainerView(const CRect& size) : CViewContainer(size) {}
    CAutoLayoutContainerView(const CAutoLayoutContainerView& other) = default;

    // Places every child in this container's coordinates.
    virtual void layoutViews() = 0;

    bool attached(CView* parent) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    bool addView(CView* view) override;
    bool addView(CView* view, CView* before) override;
};

}  // namespace VSTGUI
