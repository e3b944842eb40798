/*
 * Checks that a ModalSession makes every other frame on the thread inert while it lives, and that
 * frames, input and timers recover when it ends. Sessions are scoped objects: building one over a
 * frame makes it current, and destroying it hands control back to the enclosing session or to
 * none. The tests drive frames through their platformOn* entry points and step timers with
 * fireDueTimers at chosen clock times instead of waiting. Each test relies on sessions ending in
 * strict stack order, inner before outer.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cvstgui_timer.h"
#include "platform/vstgui/modal_session.h"
#include "tests/platform/vstgui/recording_view.h"

using namespace VSTGUI;
using namespace std::chrono_literals;
using lumivex_test::RecordingView;

namespace {

using Clock = CVSTGUITimer::Clock;

TEST(VstguiModalSession, EveryOtherFrameOfTheThreadIsInertWhileOneRuns)
{
    auto editor = owned(new CFrame(CRect(0, 0, 100, 100)));
    auto dialog = owned(new CFrame(CRect(0, 0, 100, 100)));
    auto box = owned(new CFrame(CRect(0, 0, 100, 100)));
    // No session runs yet, so the editor still takes input.
    EXPECT_FALSE(editor->isInert());
    {
        // The dialog's session becomes current; from here only the dialog is live among the frames
        // checked.
        ModalSession outer(dialog);
        EXPECT_EQ(ModalSession::current(), &outer);
        EXPECT_TRUE(editor->isInert());
        EXPECT_FALSE(dialog->isInert());
        {
            // Nesting gives the inner session the next serial, and the outer session's own frame
            // turns inert as well.
            ModalSession inner(box);
            EXPECT_EQ(inner.getSerial(), outer.getSerial() + 1);
            EXPECT_TRUE(dialog->isInert());  // a box over the dialog stops the dialog too
            EXPECT_FALSE(box->isInert());
        }
        // Leaving the inner scope returns to the outer session: the dialog is live again and the
        // editor stays inert.
        EXPECT_FALSE(dialog->isInert());
        EXPECT_TRUE(editor->isInert());
    }
    // With no session current, the editor takes input again.
    EXPECT_EQ(ModalSession::current(), nullptr);
    EXPECT_FALSE(editor->isInert());
}

TEST(VstguiModalSession, AnInertFrameDropsClicksKeysWheelAndHover)
{
    std::vector<std::string> log;
    auto editor = owned(new CFrame(CRect(0, 0, 100, 100)));
    editor->addView(new RecordingView(CRect(0, 0, 100, 100), "view", &log));
    // Counts the key-downs it receives, so the test can tell whether the inert frame passed keys
    // on to its hooks.
    struct Keys : IKeyboardHook {
        int down = 0;
        std::int32_t onKeyDown(const VstKeyCode&, CFrame*) override { return ++down, 1; }
        std::int32_t onKeyUp(const VstKeyCode&, CFrame*) override { return -1; }
    } keys;
    editor->registerKeyboardHook(&keys);
    auto dialog = owned(new CFrame(CRect(0, 0, 50, 50)));
    VstKeyCode enter{0, VKEY_RETURN, 0};
    {
        ModalSession session(dialog);
        // Each kind of input goes to the inert editor and is refused, and the mouse-move must not
        // record a hovered view.
        EXPECT_EQ(editor->platformOnMouseMoved(CPoint(10, 10), 0), kMouseEventNotHandled);
        EXPECT_EQ(editor->platformOnMouseDown(CPoint(10, 10), kLButton), kMouseEventNotHandled);
        EXPECT_EQ(editor->platformOnMouseUp(CPoint(10, 10), kLButton), kMouseEventNotHandled);
        EXPECT_FALSE(editor->platformOnMouseWheel(CPoint(10, 10), kMouseWheelAxisY, 1, 0));
        EXPECT_FALSE(editor->platformOnKeyDown(enter));
        EXPECT_EQ(editor->getMouseOverView(), nullptr);
    }
    // Nothing reached the view or the hook while the session ran.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(keys.down, 0);
    // Afterwards the same input arrives.
    editor->platformOnMouseDown(CPoint(10, 10), kLButton);
    // The press after the session logs an entry before the press, because no hover was recorded
    // during the session.
    EXPECT_TRUE(editor->platformOnKeyDown(enter));
    EXPECT_EQ(keys.down, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"view:entered:10,10", "view:down:10,10"}));
    // Keys lives on the stack and is destroyed before the editor, so the hook is removed first to
    // leave the frame no dangling pointer.
    editor->unregisterKeyboardHook(&keys);
}

TEST(VstguiModalSession, OlderTimersHoldTheirTicksAndTickOnceAfterwards)
{
    int editorTicks = 0, dialogTicks = 0;
    // Created before any session, so it is an older timer that holds while one runs.
    auto editorTimer = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++editorTicks; }, 20);
    auto dialog = owned(new CFrame(CRect(0, 0, 50, 50)));
    const auto start = Clock::now();
    {
        ModalSession session(dialog);
        // Created inside the session, this timer counts as the session's own and keeps firing.
        auto dialogTimer = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++dialogTicks; }, 20);
        // Ten calls at 100 ms steps each pass the 20 ms interval, so the dialog timer ticks once
        // per call (10 in all) and the editor timer not at all.
        for (int i = 1; i <= 10; ++i) CVSTGUITimer::fireDueTimers(start + i * 100ms);
        EXPECT_EQ(editorTicks, 0);
        EXPECT_EQ(dialogTicks, 10);  // the session's own timers go on
        {
            auto boxFrame = owned(new CFrame(CRect(0, 0, 10, 10)));
            ModalSession box(boxFrame);
            // The nested session makes the dialog timer an older one too, so this call at 2 s adds
            // nothing.
            CVSTGUITimer::fireDueTimers(start + 2s);
            EXPECT_EQ(dialogTicks, 10);  // and hold while a box sits over the dialog
        }
    }
    // Ten intervals fell due meanwhile: one tick, then the usual rhythm.
    CVSTGUITimer::fireDueTimers(start + 3s);
    CVSTGUITimer::fireDueTimers(start + 3s + 10ms);
    // The call at 3 s gave the one catch-up tick; at 10 ms later the 20 ms interval has not
    // passed, so the count is still 1.
    EXPECT_EQ(editorTicks, 1);
    // At 25 ms after the catch-up tick the 20 ms interval has passed, so a second tick follows.
    CVSTGUITimer::fireDueTimers(start + 3s + 25ms);
    EXPECT_EQ(editorTicks, 2);
}

// A view whose press runs a modal session, as a button that opens a dialog does.
struct OpensDialog : RecordingView {
    using RecordingView::RecordingView;
    // Frame that the press opens a session over; it must be set before the first press.
    CFrame* dialog = nullptr;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override
    {
        RecordingView::onMouseDown(where, buttons);
        // The session lasts until onMouseDown returns, so the release below reaches an inert
        // editor.
        ModalSession session(dialog);
        // The release comes while the dialog runs and is lost.
        getFrame()->platformOnMouseUp(where, buttons);
        return kMouseEventHandled;
    }
};

TEST(VstguiModalSession, APressHeldAcrossASessionEndsAsCancelled)
{
    std::vector<std::string> log;
    auto editor = owned(new CFrame(CRect(0, 0, 100, 100)));
    auto dialog = owned(new CFrame(CRect(0, 0, 50, 50)));
    auto* view = new OpensDialog(CRect(0, 0, 100, 100), "button", &log);
    view->dialog = dialog;
    editor->addView(view);
    // The whole session runs inside the view's onMouseDown, so afterwards the editor still records
    // the view as its mouse-down view.
    editor->platformOnMouseDown(CPoint(20, 20), kLButton);
    EXPECT_EQ(editor->getMouseDownView(), view);
    // The first move after the session finds the press stale: the view gets a cancel, logged at
    // 0,0, before the move, and the mouse-down view is cleared.
    editor->platformOnMouseMoved(CPoint(30, 30), 0);
    EXPECT_EQ(editor->getMouseDownView(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"button:entered:20,20", "button:down:20,20", "button:cancel:0,0",
                                             "button:moved:30,30"}));
}

}  // namespace
