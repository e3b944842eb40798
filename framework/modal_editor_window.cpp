#include "framework/modal_editor_window.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "framework/window_class.h"
#include "platform/win32/debug_output.h"
#include "platform/win32/window_api.h"
#include "platform/win32/window_present.h"

namespace zt1 {

namespace {

std::shared_ptr<window> make_editor_window(view_size size, const std::string& title, HWND parent)
{
    auto made = get_window_class("zt_icon")->create_window(size, title, parent);
    if (!made || !made->is_open()) return nullptr;
    return made;
}

void run_rounds(iview_v1& view, modal_editor_rounds& rounds)
{
    while (view.is_open()) {
        rounds.before_idle();
        view.idle();
        rounds.after_idle();
        if (!rounds.work_at_hand()) wait_for_window_events(modal_loop_wait_ms);
    }
}

void report(const char* what) noexcept
{
    try {
        OutputDebugStringA((std::string("Editor failed: ") + what).c_str());
    } catch (...) {
        OutputDebugStringA("Editor failed.");
    }
}

// A half-finished edit is not kept: the host, which hears of the failure,
// still holds the values of before, and a later store must not save it.
void restore(icomponent_v1& component, const std::vector<std::uint8_t>& before) noexcept
{
    if (before.empty()) return;
    try {
        component.set_state(before, true);
    } catch (...) {
        report("the state of before could not be restored");
    }
}

// After a throw: each step on its own, so one that throws again does not
// keep the next from running.
void tear_down(const std::shared_ptr<iview_v1>& view, const std::shared_ptr<window>& editor) noexcept
{
    if (editor) editor->end_modal();
    if (view) {
        try {
            view->close();
        } catch (...) {
            report("the view's close threw as well");
        }
    }
    if (editor) editor->close();
}

}  // namespace

modal_editor_result run_modal_editor(icomponent_v1& component, HWND parent, modal_editor_rounds& rounds)
{
    // A modal loop would wait for ever for a window nobody can close.
    if (!win32::has_display()) return {modal_editor_outcome::no_display, nullptr};
    std::shared_ptr<iview_v1> view;
    std::shared_ptr<window> editor;
    std::vector<std::uint8_t> before;
    bool ended = false;
    std::exception_ptr error;
    try {
        before = component.get_state();
        const std::string title = component.get_vendor() + " - " + component.get_name();
        view = component.create_view();
        if (!view) return {modal_editor_outcome::no_view, nullptr};
        const view_size size = view->get_preferred_size();
        rounds.sized(size);
        editor = make_editor_window(size, title, parent);
        if (!editor) return {modal_editor_outcome::no_window, nullptr};
        rounds.window_made(*editor);
        if (!view->open(editor)) {
            // A loop over a view that is not open would end at once and pass
            // for a close; one that was open elsewhere would never end here.
            ended = true;
            rounds.loop_ended();
            editor->close();
            return {modal_editor_outcome::no_window, nullptr};
        }
        rounds.view_opened(*view);
        editor->begin_modal();
        rounds.modal_begun();
        run_rounds(*view, rounds);
        ended = true;
        rounds.loop_ended();
        editor->end_modal();
        view->close();
        editor->close();
        return {modal_editor_outcome::closed, nullptr};
    } catch (const std::exception& e) {
        error = std::current_exception();
        report(e.what());
    } catch (...) {
        error = std::current_exception();
        report("unknown exception");
    }
    if (!ended) rounds.loop_ended();
    tear_down(view, editor);
    restore(component, before);
    return {modal_editor_outcome::failed, error};
}

void wait_for_window_events(std::uint32_t milliseconds)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
}

}  // namespace zt1
