#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/vstgui/cbase_object.h"
#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/cbutton_state.h"
#include "platform/vstgui/crect.h"
#include "platform/vstgui/mouse_event_result.h"
#include "platform/vstgui/shared_pointer.h"
#include "platform/vstgui/view_attribute.h"
#include "platform/vstgui/vst_key_code.h"

namespace VSTGUI {

class CDrawContext;
class CFrame;
class CViewContainer;

// One rectangle of the view tree. Its size and mouse points are in its
// parent's coordinates; a container's children use the container's own
// coordinates (its top left is their origin).
class CView : public CBaseObject {
public:
    explicit CView(const CRect& size);
    // A copy has the original's settings but is attached nowhere.
    CView(const CView& other);
    ~CView() override;

    // Idle ticks per second the kit aims at (timers of editors use 1000 / idleRate ms).
    static std::int32_t idleRate;

    // Geometry. A mouseable area that equals the view size follows it;
    // one set apart moves along with the view.
    const CRect& getViewSize() const { return size_; }
    virtual void setViewSize(const CRect& rect, bool invalid = true);
    const CRect& getMouseableArea() const { return mouseableArea_; }
    virtual void setMouseableArea(const CRect& rect) { mouseableArea_ = rect; }
    CCoord getWidth() const { return size_.getWidth(); }
    CCoord getHeight() const { return size_.getHeight(); }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    virtual void setMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }
    bool getMouseEnabled() const { return mouseEnabled_; }
    void setWantsFocus(bool wants) { wantsFocus_ = wants; }
    bool wantsFocus() const { return wantsFocus_; }
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const { return alpha_; }

    // Drawing. drawRect clips to the view and calls draw; draw paints the
    // background bitmap over the view.
    virtual void draw(CDrawContext* context);
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& rect);
    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const { return background_; }

    // Dirty views are redrawn at the frame's next idle.
    virtual bool isDirty() const { return dirty_; }
    virtual void setDirty(bool dirty = true) { dirty_ = dirty; }
    // Asks for the whole view to be redrawn.
    virtual void invalid();
    // Asks for a part of the parent (in the parent's coordinates) to be redrawn.
    virtual void invalidRect(const CRect& rect);

    // View tree. attached and removed answer false when nothing changed.
    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);
    bool isAttached() const { return attached_; }
    CView* getParentView() const { return parent_; }
    CFrame* getFrame() const { return frame_; }
    // Between this view's coordinates (those of its size) and the frame's.
    CPoint& localToFrame(CPoint& p) const;
    CPoint& frameToLocal(CPoint& p) const;
    virtual CViewContainer* asViewContainer() { return nullptr; }

    // Mouse, in the coordinates of getViewSize(). A press answered with
    // kMouseEventHandled gets the moves and the release until the release.
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseCancel();
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons);
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = CButtonState(-1));

    // Keys reach the focus view; 1 when used, -1 to pass on.
    virtual std::int32_t onKeyDown(VstKeyCode& code);
    virtual std::int32_t onKeyUp(VstKeyCode& code);
    virtual void takeFocus() {}
    virtual void looseFocus() {}

    // Attributes: named blocks of bytes (the tooltip, for example).
    bool setAttribute(CViewAttributeID id, std::uint32_t size, const void* data);
    bool getAttributeSize(CViewAttributeID id, std::uint32_t& size) const;
    bool getAttribute(CViewAttributeID id, std::uint32_t inSize, void* data, std::uint32_t& outSize) const;
    bool removeAttribute(CViewAttributeID id);

    // A copy of the same class, or null for views that cannot be copied.
    virtual CView* newCopy() const { return nullptr; }

private:
    CRect size_;
    CRect mouseableArea_;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool wantsFocus_ = false;
    bool dirty_ = false;
    bool attached_ = false;
    float alpha_ = 1.f;
    SharedPointer<CBitmap> background_;
    CView* parent_ = nullptr;
    CFrame* frame_ = nullptr;
    std::map<CViewAttributeID, std::vector<std::uint8_t>> attributes_;

    friend class CFrame;
};

}  // namespace VSTGUI
