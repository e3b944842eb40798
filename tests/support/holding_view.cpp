/*
 * Counts preview passes and drives holding_view's script: each idle call pumps the editor window's
 * messages and moves at most one step, comparing the tally's shown count with a saved mark. The
 * held and released steps each last `rounds` idle calls, and the passes seen across them feed
 * summary().
 */
#include "tests/support/holding_view.h"

#include <chrono>
#include <thread>

#include "framework/image.h"
#include "framework/object_id.h"
#include "framework/window.h"
#include "platform/win32/debug_output.h"

namespace zt1::test {

namespace {

// A loop whose passes never come still ends.
constexpr int most_rounds = 20000;

}  // namespace

void pass_tally::count(const host_event& event)
{
    // Only the first set-up after slow_next_setup is set sleeps, because exchange clears the flag
    // as it reads it.
    if (event.type == event_render_setup && slow_next_setup.exchange(false))
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    if (event.type != event_render) return;
    const auto source = event.first.lock();
    // A render whose source has expired counts with width 0; the first render fixes first_width,
    // so it always counts as full.
    const std::size_t width = source ? source->width : 0;
    if (shown == 0) first_width = width;
    if (width == first_width) ++full;
    ++shown;
}

bool holding_view::open(std::shared_ptr<window> editor)
{
    // Reports open only into an editor window that is itself open.
    open_flag = editor && editor->is_open();
    shown_in = editor;
    return open_flag;
}

void holding_view::change_strength()
{
    // Does nothing once the component is gone or has no Strength parameter.
    if (auto owner = component.lock())
        if (auto strength = owner->get_parameter_by_id(object_id("Strength"))) {
            parameter_descriptor d = strength->get_descriptor();
            d.value.f = holding_view_strength;
            strength->set_descriptor(d, false);
        }
}

// One step per round; the window's messages are dispatched as a real view's
// idle dispatches them.
bool holding_view::idle()
{
    if (auto editor = shown_in.lock()) editor->pump_messages();
    const int shown = passes.shown;
    switch (at) {
    case step::first_pass:
        if (shown > 0) {
            editing = true;
            change_strength();
            mark = shown;
            at = step::change_shown;
        }
        break;
    case step::change_shown:
        if (shown > mark) {
            mark = shown;
            at = step::held;
        }
        break;
    case step::held:
        if (++counted == rounds) {
            held_passes = shown - mark;
            editing = false;
            mark = shown;
            full_mark = passes.full;
            counted = 0;
            at = step::released;
        }
        break;
    case step::released:
        if (++counted == rounds) {
            released_passes = shown - mark;
            released_full = passes.full - full_mark;
            OutputDebugStringA(summary().c_str());
            open_flag = false;
        }
        break;
    }
    // Closes even in the middle of a step, so a script whose passes never come still ends.
    if (++total == most_rounds && open_flag) {
        OutputDebugStringA("Test view: no pass came.");
        open_flag = false;
    }
    return true;
}

std::string holding_view::summary() const
{
    return "Test view: " + std::to_string(held_passes) + " passes while held, " + std::to_string(released_passes) +
           " after release, " + std::to_string(released_full) + " of them full.";
}

}  // namespace zt1::test
