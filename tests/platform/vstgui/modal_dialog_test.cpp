/*
 * Tests CModalDialog over an editor window. runModal returns only after endModal or a close of its
 * window. Each DialogScript step runs inside that loop, so steps can poke the editor, wait and end
 * the dialog. The tests check that the editor's window and frame take no input during the dialog
 * yet keep painting, and that timers are held and then fire once. They also check that a timer
 * callback that runs a dialog is not entered again, and cover placement, zoom, the cancel result
 * and nested dialogs.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cmodal_dialog.h"
#include "platform/vstgui/cvstgui_timer.h"
#include "tests/platform/vstgui/recording_view.h"
#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tests/support/window_mode.h"
#include "tests/support/dialog_script.h"
#include "tests/platform/vstgui/editor_window.h"

using namespace VSTGUI;
using namespace std::chrono_literals;
using lumivex_test::RecordingView;
using zt1::test::DialogScript;
namespace test = zt1::win32::test;

namespace {

// An editor of 400 x 300 points whose frame is one recording view.
struct Editor : lumivex_test::EditorWindow {
    std::vector<std::string> log;
    // The view fills the whole 400 x 300 frame, so any click that reached the editor's frame would
    // be logged.
    RecordingView* view = new RecordingView(CRect(0, 0, 400, 300), "editor", &log, CColor(47, 47, 47, 255));

    explicit Editor(double zoom = 1) : EditorWindow(400, 300, zoom)
    {
        frame->addView(view);
        // Draws the frame once before any dialog opens.
        frame->idle();
    }
};

// Keeps only down and up entries and drops everything else the recording view logs.
std::vector<std::string> presses(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const auto& e : log)
        if (e.find(":down:") != std::string::npos || e.find(":up:") != std::string::npos) out.push_back(e);
    return out;
}

RECT rect_of(void* window)
{
    RECT r{};
    GetWindowRect(static_cast<HWND>(window), &r);
    return r;
}

class VstguiModalDialog : public zt1::test::window_mode {};

TEST_P(VstguiModalDialog, KeepsTheFrameUnderItInertAndEndsOnAClickInside)
{
    Editor editor;
    int ticks = 0;
    // A 10 ms timer that must not tick while the dialog runs.
    auto timer = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++ticks; }, 10);

    auto dialog = owned(new CModalDialog(CRect(0, 0, 200, 100), "Question", editor.frame));
    // This is the value a cancel would return; this test ends with 7 instead.
    dialog->setCancelResult(-1);
    std::vector<std::string> dialogLog;
    struct Ends : RecordingView {
        using RecordingView::RecordingView;
        CModalDialog* dialog = nullptr;
        CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override
        {
            RecordingView::onMouseUp(where, buttons);
            // Ends the dialog from mouse-up, after the press has been logged.
            dialog->endModal(7);
            return kMouseEventHandled;
        }
    };
    auto* button = new Ends(CRect(50, 25, 150, 75), "dialog", &dialogLog, CColor(26, 186, 0, 255));
    button->dialog = dialog;
    dialog->getFrame()->addView(button);

    std::uint64_t editorSerial = 0;
    DialogScript script;
    script
        .thenDo([&](CModalDialog& d) {
            ASSERT_EQ(&d, dialog.get());
            ASSERT_EQ(CModalDialog::running(), dialog.get());
            HWND w = static_cast<HWND>(d.getWindow());
            ASSERT_TRUE(IsWindow(w));
            EXPECT_TRUE(IsWindowVisible(w));
            EXPECT_EQ(d.getOwner(), editor.window);
            // The owner is disabled while the dialog runs.
            EXPECT_FALSE(IsWindowEnabled(editor.window));
            // Centred over the editor's frame.
            const RECT e = rect_of(editor.frameWindow()), r = rect_of(w);
            EXPECT_NEAR((r.left + r.right) / 2.0, (e.left + e.right) / 2.0, 1);
            EXPECT_NEAR((r.top + r.bottom) / 2.0, (e.top + e.bottom) / 2.0, 1);
            RECT client;
            GetClientRect(w, &client);
            EXPECT_EQ(client.right, 200);
            EXPECT_EQ(client.bottom, 100);
            // Clicks at the editor, through its window and straight to its frame.
            test::mouse_click(editor.window, test::mouse_button::left, 100, 100);
            test::key_event(editor.window, VK_RETURN, 0, true);
            test::user_close(editor.window);
            editor.frame->platformOnMouseDown(CPoint(20, 20), kLButton);
            editor.frame->platformOnMouseUp(CPoint(20, 20), kLButton);
            // Painting goes on under the dialog.
            editorSerial = zt1::win32::last_presented_frame(editor.frameWindow()).serial;
            editor.view->invalid();
        })
        .thenWait(150ms)  // many timer intervals
        .thenDo([&](CModalDialog& d) {
            // After 150 ms of a 10 ms timer, no tick has fired.
            EXPECT_EQ(ticks, 0);
            EXPECT_GT(zt1::win32::last_presented_frame(editor.frameWindow()).serial, editorSerial);
            const auto shown = zt1::win32::last_presented_frame(static_cast<HWND>(d.getFrame()->getSystemWindow()));
            ASSERT_EQ(shown.width, 200);
            EXPECT_EQ(shown.at(10, 10), 0xFF2F2F2Fu);
            // The button's colour shows at its centre (100, 50), and the frame background at (10,
            // 10).
            EXPECT_EQ(shown.at(100, 50), 0xFF1ABA00u);
            if (test::has_display()) {
                std::uint32_t pixel = 0;
                EXPECT_TRUE(test::pump_until([&] {
                    return test::read_x11_pixel(static_cast<HWND>(d.getWindow()), 100, 50, pixel) &&
                           pixel == 0xFF1ABA00u;
                }));
            }
            // (100, 50) hits the button (50, 25, 150, 75), whose mouse-up ends the dialog with 7.
            test::mouse_click(static_cast<HWND>(d.getWindow()), test::mouse_button::left, 100, 50);
        });
    EXPECT_EQ(dialog->runModal(), 7);
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(dialog->isRunning());
    // Once ended, the dialog has no window and no dialog is running.
    EXPECT_EQ(dialog->getWindow(), nullptr);
    EXPECT_EQ(CModalDialog::running(), nullptr);
    EXPECT_EQ(presses(dialogLog), (std::vector<std::string>{"dialog:down:100,50", "dialog:up:100,50"}));

    // Pumping delivers any held messages; none may have reached the editor view.
    test::pump();
    EXPECT_TRUE(presses(editor.log).empty());
    EXPECT_TRUE(IsWindow(editor.window));  // its close request was not let through
    EXPECT_TRUE(IsWindowEnabled(editor.window));
    // The ticks that fell due during the dialog come as one.
    CVSTGUITimer::fireDueTimers();
    // A second call adds no tick, so the overdue intervals were not queued one by one.
    CVSTGUITimer::fireDueTimers();
    EXPECT_EQ(ticks, 1);
    // The editor takes clicks again.
    test::mouse_click(editor.window, test::mouse_button::left, 100, 100);
    test::pump();
    EXPECT_EQ(presses(editor.log), (std::vector<std::string>{"editor:down:100,100", "editor:up:100,100"}));
}

// A button that counts its clicks, as a toolbar button whose handler waits
// for the timer's tick would.
struct CountingButton : CView {
    using CView::CView;
    int presses = 0;
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
    {
        ++presses;
        // Counts every press; the result asks for no moved or up events.
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
};

TEST_P(VstguiModalDialog, ATimerTickThatRunsADialogIsNeitherReenteredNorReachedByClicks)
{
    Editor editor;
    auto* button = new CountingButton(CRect(0, 0, 100, 100));
    editor.frame->addView(button);
    int otherTicks = 0, ticks = 0, result = 0, otherBefore = -1;
    // As the toolbar's tick runs the LUT export's file dialog.
    auto tick = makeOwned<CVSTGUITimer>(
        [&](CVSTGUITimer*) {
            // Only the first tick runs the dialog. A later tick only counts, so ticks above 1
            // would show the timer firing again during its own dialog.
            if (++ticks > 1) return;
            auto dialog = owned(new CModalDialog(CRect(0, 0, 100, 50), "Export", editor.frame));
            result = dialog->runModal();
        },
        10);
    // A 150 ms timer that is held while the dialog runs.
    auto other = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++otherTicks; }, 150);
    DialogScript script;
    script
        .thenDo([&](CModalDialog&) {
            otherBefore = otherTicks;
            test::mouse_click(editor.window, test::mouse_button::left, 50, 50);
            // Neither the window click nor the direct press may reach the button.
            editor.frame->platformOnMouseDown(CPoint(50, 50), kLButton);
        })
        .thenWait(400ms)  // the other timer falls due twice
        .thenDo([&](CModalDialog& d) {
            EXPECT_EQ(ticks, 1);
            EXPECT_EQ(otherTicks, otherBefore);
            EXPECT_EQ(button->presses, 0);
            // endModal from a step makes runModal inside the tick return 4.
            d.endModal(4);
        });
    ASSERT_TRUE(test::pump_until([&] {
        // idle is called on each poll until the tick's dialog has set result.
        editor.frame->idle();
        return result != 0;
    }));
    EXPECT_EQ(result, 4);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(button->presses, 0);
    tick->stop();
    // The other timer has caught up with one tick, and waits its interval again.
    editor.frame->idle();
    // After 400 ms of a 150 ms timer, exactly one catch-up tick.
    EXPECT_EQ(otherTicks, otherBefore + 1);
}

TEST_P(VstguiModalDialog, ClosingItsWindowCancelsAndADialogRunsOnce)
{
    // The dialog takes the editor's zoom of 2, so 120 points wide becomes 240 pixels.
    Editor editor(2);
    auto dialog = owned(new CModalDialog(CRect(0, 0, 120, 60), "Closed", editor.frame));
    dialog->setCancelResult(-5);
    DialogScript script;
    script.thenDo([&](CModalDialog& d) {
        RECT client;
        GetClientRect(static_cast<HWND>(d.getWindow()), &client);
        EXPECT_EQ(client.right, 240);  // the editor's zoom
        EXPECT_EQ(d.getFrame()->getZoom(), 2);
        test::user_close(static_cast<HWND>(d.getWindow()));
    });
    // Closing the window gives the cancel result.
    EXPECT_EQ(dialog->runModal(), -5);
    EXPECT_TRUE(script.finished());
    // A dialog that has run once does not run again; runModal just gives the cancel result.
    EXPECT_EQ(dialog->runModal(), -5);
}

TEST_P(VstguiModalDialog, DialogsNestAndEachOwnsTheNext)
{
    Editor editor;
    auto outer = owned(new CModalDialog(CRect(0, 0, 300, 200), "Outer", editor.frame));
    SharedPointer<CModalDialog> inner;
    DialogScript script;
    int innerResult = 0;
    script
        .thenDo([&](CModalDialog& d) {
            // Inner's parent is the outer dialog's frame, so the outer window becomes its owner.
            inner = owned(new CModalDialog(CRect(0, 0, 100, 50), "Inner", d.getFrame()));
            innerResult = inner->runModal();  // the rest of the script runs inside
            // Once inner has ended, the outer window is enabled again and its frame is no longer
            // inert.
            EXPECT_TRUE(IsWindowEnabled(static_cast<HWND>(d.getWindow())));
            EXPECT_FALSE(d.getFrame()->isInert());
            d.endModal(2);
        })
        .thenDo([&](CModalDialog& d) {
            EXPECT_EQ(&d, inner.get());
            EXPECT_EQ(d.getOwner(), outer->getWindow());
            // While inner runs, the outer window is disabled and both the outer frame and the
            // editor's frame are inert.
            EXPECT_FALSE(IsWindowEnabled(static_cast<HWND>(outer->getWindow())));
            EXPECT_TRUE(outer->getFrame()->isInert());
            EXPECT_TRUE(editor.frame->isInert());
            d.endModal(1);
        });
    EXPECT_EQ(outer->runModal(), 2);
    EXPECT_EQ(innerResult, 1);
    EXPECT_TRUE(script.finished());
}

TEST_P(VstguiModalDialog, WithoutParentItIsCentredOnTheScreen)
{
    // With a null parent there is no owner, and the dialog is centred on the screen width.
    auto dialog = owned(new CModalDialog(CRect(0, 0, 200, 100), "Alone", nullptr));
    DialogScript script;
    script.thenDo([&](CModalDialog& d) {
        EXPECT_EQ(d.getOwner(), nullptr);
        const RECT r = rect_of(d.getWindow());
        EXPECT_NEAR((r.left + r.right) / 2.0, GetSystemMetrics(SM_CXSCREEN) / 2.0, 1);
        d.endModal(3);
    });
    EXPECT_EQ(dialog->runModal(), 3);
}

LUMIVEX_WINDOW_MODES(VstguiModalDialog);

}  // namespace
