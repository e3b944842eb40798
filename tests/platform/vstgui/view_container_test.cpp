/*
 * Covers how CFrame routes mouse and wheel events through a CViewContainer to RecordingView
 * children, which log each event as name, kind and position in their parent's coordinates. Presses
 * go to the topmost eligible child and fall through when it declines. A handled press captures
 * moves and the release until the view ends the capture, and hover moves drive the entered and
 * exited events. Modal views, zoom, removal during capture, child order, lookup, coordinate
 * conversion, reference counts and view attributes are covered as well.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cframe.h"
#include "tests/platform/vstgui/recording_view.h"

using namespace VSTGUI;
using lumivex_test::RecordingView;

namespace {

using Log = std::vector<std::string>;

// A frame of 200 x 100 with a container at (50, 20) holding views; all
// events reach the frame in points (zoom 1).
class VstguiDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = owned(new CFrame(CRect(0, 0, 200, 100)));
        // In frame coordinates bottom spans x 50 to 110 and top spans x 90 to 150, both at y 20 to
        // 80, so they overlap between x 90 and 110; top is added last and lies above.
        box = new CViewContainer(CRect(50, 20, 150, 80));
        frame->addView(box);
        bottom = new RecordingView(CRect(0, 0, 60, 60), "bottom", &log);
        top = new RecordingView(CRect(40, 0, 100, 60), "top", &log);
        box->addView(bottom);
        box->addView(top);
    }
    CMouseEventResult down(CCoord x, CCoord y, CButtonState b = kLButton)
    {
        return frame->platformOnMouseDown({x, y}, b);
    }
    CMouseEventResult move(CCoord x, CCoord y, CButtonState b = kLButton)
    {
        return frame->platformOnMouseMoved({x, y}, b);
    }
    CMouseEventResult up(CCoord x, CCoord y) { return frame->platformOnMouseUp({x, y}, 0); }
    // Entries without the hover events.
    Log presses() const
    {
        // Dropping hover entries keeps the press checks independent of which views the pointer
        // entered.
        Log out;
        for (const auto& e : log)
            if (e.find(":entered:") == std::string::npos && e.find(":exited:") == std::string::npos) out.push_back(e);
        return out;
    }

    Log log;
    SharedPointer<CFrame> frame;
    CViewContainer* box = nullptr;
    RecordingView* bottom = nullptr;
    RecordingView* top = nullptr;
};

TEST_F(VstguiDispatch, TopMostChildFirstInItsParentsCoordinates)
{
    // (100, 30) minus the box origin (50, 20) is (50, 10), inside both children; only top, the
    // topmost, gets it because it handles it.
    EXPECT_EQ(down(100, 30), kMouseEventHandled);  // box-local (50, 10): both views
    EXPECT_EQ(presses(), Log({"top:down:50,10"}));
}

TEST_F(VstguiDispatch, UnhandledPressPassesToTheViewBelow)
{
    // Both declining results pass the press on to bottom, and the frame still reports it handled
    // because bottom took it.
    for (auto result : {kMouseEventNotHandled, kMouseEventNotImplemented}) {
        log.clear();
        top->downResult = result;
        EXPECT_EQ(down(100, 30), kMouseEventHandled);
        EXPECT_EQ(presses(), Log({"top:down:50,10", "bottom:down:50,10"}));
        up(100, 30);
    }
    log.clear();
    bottom->downResult = kMouseEventNotHandled;
    EXPECT_EQ(down(100, 30), kMouseEventNotHandled);
    // With bottom declining too, no view takes the press; (10, 10) is outside the box altogether.
    EXPECT_EQ(down(10, 10), kMouseEventNotHandled);  // outside every view
}

TEST_F(VstguiDispatch, PressCapturesMovesAndReleaseUntilRelease)
{
    down(60, 30);   // bottom only
    // The capturing view gets moves and the release even outside its bounds, in box coordinates:
    // (190, 95) becomes (140, 75).
    move(190, 95);  // far outside bottom and the box
    up(195, 99);
    move(60, 30);  // no button: a hover move to the view under the point
    EXPECT_EQ(presses(), Log({"bottom:down:10,10", "bottom:moved:140,75", "bottom:up:145,79", "bottom:moved:10,10"}));
}

TEST_F(VstguiDispatch, PressWithoutCaptureAndMoveThatEndsCapture)
{
    // This result handles the press without capturing, so the move is not delivered and the
    // release finds no capture.
    bottom->downResult = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    down(60, 30);
    move(190, 95);
    EXPECT_EQ(up(190, 95), kMouseEventNotHandled);
    EXPECT_EQ(presses(), Log({"bottom:down:10,10"}));

    log.clear();
    bottom->downResult = kMouseEventHandled;
    // This result ends the capture after the first move; the next move reaches bottom only as a
    // hover move, because bottom is still under the point.
    bottom->moveResult = kMouseMoveEventHandledButDontNeedMoreEvents;
    down(60, 30);
    move(61, 30);
    move(62, 30);  // capture ended; hover goes to the view under the point
    EXPECT_EQ(presses(), Log({"bottom:down:10,10", "bottom:moved:11,10", "bottom:moved:12,10"}));
    EXPECT_EQ(up(62, 30), kMouseEventNotHandled);
}

TEST_F(VstguiDispatch, InvisibleDisabledAndOutsideMouseableAreaAreSkipped)
{
    top->setVisible(false);
    down(100, 30);
    up(100, 30);
    top->setVisible(true);
    top->setMouseEnabled(false);
    down(100, 30);
    up(100, 30);
    top->setMouseEnabled(true);
    // The mouseable area is in box coordinates: a press at box x 50 misses top and falls to
    // bottom, while box x 90 hits top.
    top->setMouseableArea(CRect(80, 0, 100, 60));  // only its right part
    down(100, 30);
    up(100, 30);
    down(140, 30);
    EXPECT_EQ(presses(), Log({"bottom:down:50,10", "bottom:up:50,10", "bottom:down:50,10", "bottom:up:50,10",
                              "bottom:down:50,10", "bottom:up:50,10", "top:down:90,10"}));
}

TEST_F(VstguiDispatch, MouseableAreaMovesWithTheView)
{
    top->setMouseableArea(CRect(80, 0, 100, 60));
    // Moving top left by 40 shifts its mouseable area by the same 40, from (80, 0, 100, 60) to
    // (40, 0, 60, 60).
    top->setViewSize(CRect(0, 0, 60, 60));
    EXPECT_EQ(top->getMouseableArea(), CRect(40, 0, 60, 60));
    bottom->setViewSize(CRect(10, 0, 40, 30));
    EXPECT_EQ(bottom->getMouseableArea(), CRect(10, 0, 40, 30));  // one that followed the size keeps doing so
}

TEST_F(VstguiDispatch, ViewRemovedDuringCaptureGetsNoMoreEvents)
{
    down(60, 30);
    SharedPointer<CView> keep = bottom;  // watch it outlive its removal
    // Removing the capturing view ends delivery: the later move and release go nowhere and report
    // not handled.
    box->removeView(bottom);
    EXPECT_EQ(move(70, 30), kMouseEventNotHandled);
    EXPECT_EQ(up(70, 30), kMouseEventNotHandled);
    EXPECT_EQ(presses(), Log({"bottom:down:10,10"}));
    EXPECT_FALSE(keep->isAttached());
    // Only keep still holds the view, so the container gave up its reference on removal.
    EXPECT_EQ(keep->getNbReference(), 1);
}

TEST_F(VstguiDispatch, CancelGoesToTheCapturingView)
{
    down(60, 30);
    // The cancel reaches the view that captured the press; afterwards a move without buttons is
    // plain hover again.
    frame->platformOnMouseCancel();
    move(61, 30, 0);
    EXPECT_EQ(presses(), Log({"bottom:down:10,10", "bottom:cancel:0,0", "bottom:moved:11,10"}));
}

TEST_F(VstguiDispatch, WheelGoesTopMostFirstAndPassesOn)
{
    top->wheelResult = false;
    // top declines, so the wheel passes to bottom, which handles it; once both decline, the frame
    // returns false.
    EXPECT_TRUE(frame->platformOnMouseWheel({100, 30}, kMouseWheelAxisY, 1, 0));
    EXPECT_EQ(presses(), Log({"top:wheel:50,10", "bottom:wheel:50,10"}));
    bottom->wheelResult = false;
    EXPECT_FALSE(frame->platformOnMouseWheel({100, 30}, kMouseWheelAxisY, 1, 0));
}

TEST_F(VstguiDispatch, EnteredAndExitedFollowTheViewUnderTheMouse)
{
    move(60, 30, 0);
    move(61, 30, 0);
    // At (100, 30) top is topmost, so bottom exits and top enters at the same box point (50, 10).
    // (5, 5) lies outside the box, so top exits at (-45, -15).
    move(100, 30, 0);
    move(5, 5, 0);
    // Leaving the frame adds no entries because no view is under the pointer, and it clears the
    // mouse-over view.
    frame->platformOnMouseExited();
    Log hover;
    for (const auto& e : log)
        if (e.find(":moved:") == std::string::npos) hover.push_back(e);
    EXPECT_EQ(hover, Log({"bottom:entered:10,10", "bottom:exited:50,10", "top:entered:50,10", "top:exited:-45,-15"}));
    EXPECT_EQ(frame->getMouseOverView(), nullptr);
}

TEST_F(VstguiDispatch, ZoomDividesWindowPixelsIntoPoints)
{
    ASSERT_TRUE(frame->setZoom(2));
    // With zoom 2 the window pixels are halved into points before hit testing, and the stored
    // mouse location is in points too.
    down(120, 60);  // points (60, 30)
    EXPECT_EQ(presses(), Log({"bottom:down:10,10"}));
    CPoint where;
    frame->getCurrentMouseLocation(where);
    EXPECT_EQ(where, CPoint(60, 30));
    EXPECT_TRUE(frame->getCurrentMouseButtons().isLeftButton());
}

TEST_F(VstguiDispatch, ModalViewTakesEveryMouseEvent)
{
    auto modal = owned(new RecordingView(CRect(0, 0, 20, 20), "modal", &log));
    ASSERT_TRUE(frame->setModalView(modal));
    // Only one modal view at a time: a second set fails while one is installed.
    EXPECT_FALSE(frame->setModalView(modal));  // one at a time
    EXPECT_EQ(frame->getModalView(), modal.get());
    // The modal view gets events even outside its own 20 by 20 bounds; the position stays (60, 30)
    // because the view sits at the frame origin.
    down(60, 30);  // over bottom, outside the modal view
    up(60, 30);
    ASSERT_TRUE(frame->setModalView(nullptr));
    // Clearing the modal view detaches it and drops the frame's reference, leaving only the one
    // from owned.
    EXPECT_EQ(modal->getNbReference(), 1);
    EXPECT_FALSE(modal->isAttached());
    down(60, 30);
    EXPECT_EQ(presses(), Log({"modal:down:60,30", "modal:up:60,30", "bottom:down:10,10"}));
}

TEST(VstguiViewContainer, ChildrenOrderLookupAndReferences)
{
    auto frame = owned(new CFrame(CRect(0, 0, 100, 100)));
    auto* box = new CViewContainer(CRect(10, 10, 90, 90));
    auto* a = new CView(CRect(0, 0, 40, 40));
    auto* b = new CView(CRect(20, 20, 60, 60));
    box->addView(a);
    // Attachment needs a chain up to a frame, so children of a detached container stay detached
    // until the container is added.
    EXPECT_FALSE(a->isAttached());  // box is not in the frame yet
    box->addView(b);
    EXPECT_FALSE(box->addView(a));  // already a child
    frame->addView(box);
    EXPECT_TRUE(a->isAttached());
    EXPECT_EQ(a->getFrame(), frame.get());
    EXPECT_EQ(a->getParentView(), box);

    EXPECT_EQ(box->getNbViews(), 2u);
    EXPECT_EQ(box->getViewAt({30, 30}), b);  // later child on top
    EXPECT_EQ(box->getViewAt({5, 5}), a);
    EXPECT_EQ(frame->getViewAt({40, 40}, false), box);
    // The bool chooses between the direct child under the point and the deepest view under it;
    // (95, 95) is outside the box, so nothing is found.
    EXPECT_EQ(frame->getViewAt({40, 40}, true), b);
    EXPECT_EQ(frame->getViewAt({95, 95}, true), nullptr);
    // Index 0 puts b at the bottom of the order, so a becomes the view found at (30, 30).
    ASSERT_TRUE(box->changeViewZOrder(b, 0));
    EXPECT_EQ(box->getViewAt({30, 30}), a);

    CPoint p(5, 5);
    // The conversion adds the box origin (10, 10), and frameToLocal subtracts it again.
    a->localToFrame(p);
    EXPECT_EQ(p, CPoint(15, 15));
    a->frameToLocal(p);
    EXPECT_EQ(p, CPoint(5, 5));

    a->remember();
    // With false the container does not forget a, so its reference passes to the caller: the
    // remember plus the container's makes 2.
    EXPECT_TRUE(box->removeView(a, false));  // hands the container's reference back
    EXPECT_EQ(a->getNbReference(), 2);
    EXPECT_FALSE(a->isAttached());
    a->forget();
    a->forget();
    EXPECT_FALSE(box->removeView(a));
    EXPECT_EQ(box->getNbViews(), 1u);
}

TEST(VstguiViewContainer, ViewAttributesHoldBytes)
{
    CView view(CRect(0, 0, 10, 10));
    const char tip[] = "Select theme";
    // The stored size includes the terminating zero, since sizeof counts it.
    ASSERT_TRUE(view.setAttribute(kCViewTooltipAttribute, sizeof tip, tip));
    std::uint32_t size = 0;
    ASSERT_TRUE(view.getAttributeSize(kCViewTooltipAttribute, size));
    EXPECT_EQ(size, sizeof tip);
    char small[4];
    // getAttribute fails when the buffer is smaller than the stored size.
    EXPECT_FALSE(view.getAttribute(kCViewTooltipAttribute, sizeof small, small, size));
    char out[32];
    ASSERT_TRUE(view.getAttribute(kCViewTooltipAttribute, sizeof out, out, size));
    EXPECT_STREQ(out, tip);
    EXPECT_TRUE(view.removeAttribute(kCViewTooltipAttribute));
    EXPECT_FALSE(view.getAttributeSize(kCViewTooltipAttribute, size));
    EXPECT_EQ(kCViewTooltipAttribute, 0x63767474u);  // 'cvtt'
}

}  // namespace
