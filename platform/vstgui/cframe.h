#pragma once
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/vstgui/cview_container.h"
#include "platform/vstgui/ikeyboard_hook.h"
#include "platform/vstgui/iplatform_frame.h"

namespace VSTGUI {

class VSTGUIEditorInterface;
class FrameNativeWindow;
class CTooltipSupport;

enum class PlatformType { kDefaultNative, kHWND };

// The root of a view tree. It draws into a back buffer of its own (its size
// times its zoom, in pixels), with or without a native window; once opened
// in a window it shows the back buffer there and takes the window's input.
// Everything runs on the thread that made the frame.
class CFrame : public CViewContainer {
public:
    CFrame(const CRect& size, VSTGUIEditorInterface* editor = nullptr);
    ~CFrame() override;

    // Opens a child window inside the native window `parent` (an HWND);
    // false when it names no window or the frame is open already.
    bool open(void* parent, PlatformType type = PlatformType::kDefaultNative);
    // Leaves the window and drops every view. The caller still releases its
    // reference of the frame.
    void close();
    bool isOpen() const;
    // The frame's own child window, null when not open.
    void* getSystemWindow() const;
    VSTGUIEditorInterface* getEditor() const { return editor_; }
    // The frame's platform side; it exists with or without a window.
    IPlatformFrame* getPlatformFrame() const { return platformFrame_.get(); }

    // Pixels per point; the view tree stays in points. False unless positive.
    bool setZoom(double zoom);
    double getZoom() const { return zoom_; }

    // Runs the thread's due timers, then redraws what is dirty and shows it.
    // Does nothing on another thread.
    void idle();
    // Draws the whole frame into the back buffer now.
    void render();
    // Draws the whole frame and writes it as a PNG file.
    bool renderToPNG(const std::string& path);
    // The back buffer: CAIRO_FORMAT_ARGB32, getViewSize() times the zoom.
    cairo_surface_t* getBackBuffer() const { return backBuffer_; }
    // What is waiting for a redraw, in points.
    const CRect& getDirtyRegion() const { return dirtyRegion_; }

    // Input in the back buffer's pixels (window client coordinates), as the
    // native window and tests deliver it. A frame made inert by a modal
    // session of another frame drops it (see ModalSession).
    CMouseEventResult platformOnMouseDown(const CPoint& where, const CButtonState& buttons);
    CMouseEventResult platformOnMouseUp(const CPoint& where, const CButtonState& buttons);
    CMouseEventResult platformOnMouseMoved(const CPoint& where, const CButtonState& buttons);
    void platformOnMouseExited();
    void platformOnMouseCancel();
    bool platformOnMouseWheel(const CPoint& where, CMouseWheelAxis axis, float distance, const CButtonState& buttons);
    bool platformOnKeyDown(VstKeyCode& code);
    bool platformOnKeyUp(VstKeyCode& code);

    // Keyboard hooks see keys before the focus view; the frame does not own them.
    void registerKeyboardHook(IKeyboardHook* hook);
    void unregisterKeyboardHook(IKeyboardHook* hook);
    void setFocusView(CView* view);
    CView* getFocusView() const { return focusView_; }
    // A modal view sits on top and gets every mouse event; the frame keeps a
    // reference while it is modal. Null ends it. False when one is modal already.
    bool setModalView(CView* view);
    CView* getModalView() const { return modalView_; }
    CView* getMouseOverView() const { return mouseOverView_; }

    // With tooltips on, a view's kCViewTooltipAttribute text shows when the
    // pointer has rested on it for the delay.
    void enableTooltips(bool enable, std::uint32_t delayMs = 1000);
    bool tooltipsEnabled() const { return tooltips_; }
    std::uint32_t getTooltipDelay() const { return tooltipDelay_; }
    CTooltipSupport* getTooltipSupport() const { return tooltipSupport_.get(); }

    // Last mouse position (points) and buttons that reached the frame.
    void getCurrentMouseLocation(CPoint& where) const { where = mouseLocation_; }
    CButtonState getCurrentMouseButtons() const { return mouseButtons_; }

    // Frame events in points, top-most view first.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    std::int32_t onKeyDown(VstKeyCode& code) override;
    std::int32_t onKeyUp(VstKeyCode& code) override;

    void setViewSize(const CRect& rect, bool invalid = true) override;
    void invalidRect(const CRect& rect) override;
    void invalidChildRect(const CRect& rect) override;
    // A view left the tree: forget every pointer to it.
    void onViewRemoved(CView* view);
    bool onFrameThread() const { return std::this_thread::get_id() == thread_; }
    // A modal session of another frame runs on this thread.
    bool isInert() const;

private:
    void makeBackBuffer();
    void paint(const CRect& region);
    void updateMouseOver(const CPoint& where, const CButtonState& buttons);
    CPoint toPoints(const CPoint& pixels) const { return {pixels.x / zoom_, pixels.y / zoom_}; }
    // False when the frame is inert; ends a press whose release a modal session swallowed.
    bool takeInput();

    VSTGUIEditorInterface* editor_;
    double zoom_ = 1;
    cairo_surface_t* backBuffer_ = nullptr;
    CRect dirtyRegion_;
    bool painting_ = false;
    std::thread::id thread_;
    std::unique_ptr<FrameNativeWindow> native_;
    std::unique_ptr<IPlatformFrame> platformFrame_;
    std::vector<IKeyboardHook*> keyboardHooks_;
    CView* focusView_ = nullptr;
    CView* modalView_ = nullptr;
    CView* mouseOverView_ = nullptr;
    bool tooltips_ = false;
    std::uint32_t tooltipDelay_ = 1000;
    std::unique_ptr<CTooltipSupport> tooltipSupport_;
    CPoint mouseLocation_;
    CButtonState mouseButtons_;
    // Modal sessions begun before the press that the mouse-down view holds.
    std::uint64_t sessionsBeforePress_ = 0;
};

}  // namespace VSTGUI
