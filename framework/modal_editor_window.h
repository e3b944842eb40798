#pragma once
// The modal editor loop the three adapters share: title, view, window at the
// view's preferred size, open, modal rounds until the view closes, and the
// same tear-down however the loop is left. Each host adds its own preview
// pass and set-up through modal_editor_rounds.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "framework/icomponent_v1.h"
#include "framework/iview_v1.h"
#include "framework/view_size.h"
#include "framework/window.h"
#include "platform/win32/window_handle.h"

namespace zt1 {

// A host's part of the loop. Every hook runs on the thread that runs the
// editor; any of them may throw, which ends the editor as a failure.
class modal_editor_rounds {
public:
    virtual ~modal_editor_rounds() = default;
    // The view's preferred size, before the window is made.
    virtual void sized(view_size) {}
    // The window exists; the view has not opened in it yet.
    virtual void window_made(window&) {}
    virtual void view_opened(iview_v1&) {}
    // After begin_modal, before the first round.
    virtual void modal_begun() {}
    // Each round: before and after the view's idle (which pumps the window).
    virtual void before_idle() {}
    virtual void after_idle() {}
    // True when the round left work it can hand over at once; otherwise the
    // loop waits for window events or a wake-up posted to the window.
    virtual bool work_at_hand() { return false; }
    // The loop is over, however it ended, or will not begin because the
    // view did not open: stop what runs beside the view. Called once before
    // end_modal; must not throw.
    virtual void loop_ended() noexcept {}
};

enum class modal_editor_outcome {
    closed,      // the editor ran until its view closed
    no_display,  // nobody could see or close it: nothing was made
    no_view,     // the component made no view
    no_window,   // the window could not be made, or the view would not open
                 // in it: the loop's end ran, the window is gone, the view
                 // was not closed (it never opened)
    failed,      // something threw: view closed, modal state ended, window destroyed,
                 // the component back at its state before the editor
};

// How the editor ended. A failure keeps what was thrown: each adapter
// answers its host with the code its own code threw, the host's
// out-of-memory code for std::bad_alloc, its general failure otherwise.
struct modal_editor_result {
    modal_editor_outcome outcome = modal_editor_outcome::closed;
    std::exception_ptr error;  // set only for `failed`
};

// Runs the component's editor modally on the calling thread, parented to
// `parent`. Never throws: a throw from the component, the view or a hook
// is written to the debug output and gives `failed` with the exception.
modal_editor_result run_modal_editor(icomponent_v1& component, HWND parent, modal_editor_rounds& rounds);

// Waits up to `milliseconds` for window events of the calling thread; returns
// at once when one is pending. Keeps an idle modal loop off the processor.
void wait_for_window_events(std::uint32_t milliseconds);

// How long an idle editor loop waits per round: short enough that a preview
// handed over by another thread shows without a visible delay.
inline constexpr std::uint32_t modal_loop_wait_ms = 10;

}  // namespace zt1
