/*
 * Gives view tests a content view whose drawing and mouse handling can be observed. draw fills the
 * view's size with its colour and counts the call. Each mouse handler appends a "name:event:x,y"
 * line to a log that several views may share, so a test can check which view got which event and
 * in what order. The public result fields let a test choose whether the view takes an event or
 * passes it on.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/cview.h"

namespace lumivex_test {

// A view that fills itself with one colour, counts its draws and writes
// every mouse event it gets into a shared log as "name:event:x,y".
class RecordingView : public VSTGUI::CView {
public:
    RecordingView(const VSTGUI::CRect& size, std::string name, std::vector<std::string>* log,
                  VSTGUI::CColor color = VSTGUI::kRedCColor)
        : CView(size), name_(std::move(name)), log_(log), color_(color)
    {}

    // Returned from onMouseDown and onMouseMoved; a test changes them to make the view decline
    // those events.
    VSTGUI::CMouseEventResult downResult = VSTGUI::kMouseEventHandled;
    VSTGUI::CMouseEventResult moveResult = VSTGUI::kMouseEventHandled;
    // False lets the wheel go on to the views behind, such as a scroll view holding this one.
    bool wheelResult = true;
    int draws = 0;

    void draw(VSTGUI::CDrawContext* context) override
    {
        ++draws;
        context->setFillColor(color_);
        context->drawRect(getViewSize(), VSTGUI::kDrawFilled);
        // Clears the dirty flag after drawing, so the view is not redrawn until something marks it
        // again.
        setDirty(false);
    }
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState&) override
    {
        record("down", where);
        return downResult;
    }
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState&) override
    {
        record("up", where);
        return VSTGUI::kMouseEventHandled;
    }
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState&) override
    {
        record("moved", where);
        return moveResult;
    }
    VSTGUI::CMouseEventResult onMouseCancel() override
    {
        record("cancel", {});
        return VSTGUI::kMouseEventHandled;
    }
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where, const VSTGUI::CButtonState&) override
    {
        record("entered", where);
        return VSTGUI::kMouseEventHandled;
    }
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState&) override
    {
        record("exited", where);
        return VSTGUI::kMouseEventHandled;
    }
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis&, const float&,
                 const VSTGUI::CButtonState&) override
    {
        record("wheel", where);
        return wheelResult;
    }

private:
    void record(const char* what, const VSTGUI::CPoint& p)
    {
        // Without a log nothing is recorded; coordinates are truncated to whole numbers.
        if (log_) log_->push_back(name_ + ":" + what + ":" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }

    std::string name_;
    std::vector<std::string>* log_;
    VSTGUI::CColor color_;
};

}  // namespace lumivex_test
