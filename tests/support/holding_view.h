#pragma once
// A view for the preview passes of the modal editor loops: it opens in the
// editor's window, waits for the first pass, then grabs a control, changes
// "Strength" once as a drag would, holds the control still for a number of
// rounds and releases it for as many more, then closes. Its debug line says
// how many passes were shown while the control was held and after release.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "framework/host_event.h"
#include "framework/icomponent_v1.h"
#include "tests/support/fake_view.h"

namespace zt1::test {

// test_component::create_view makes this view when LUMIVEX_TEST_VIEW has this value.
inline constexpr const char* holding_view_switch = "holds_a_control";
// What the view sets "Strength" to when it grabs the control.
inline constexpr float holding_view_strength = 75.0f;

// The passes a component showed (event_render), counted on any thread.
// Full ones are those of the first pass's size.
struct pass_tally {
    std::atomic<int> shown{0};
    std::atomic<int> full{0};
    std::atomic<std::size_t> first_width{0};
    // Makes the next render set-up take over two preview budgets: an OpenFX
    // editor then gives a drag's passes a smaller size than its full ones.
    std::atomic<bool> slow_next_setup{false};
    void count(const host_event& event);
};

class holding_view : public fake_view {
public:
    holding_view(std::weak_ptr<icomponent_v1> component, const pass_tally& passes, int rounds = 50)
        : component(std::move(component)), passes(passes), rounds(rounds)
    {}

    bool open(std::shared_ptr<window> editor) override;
    bool is_editing() override { return editing; }
    bool idle() override;

    // What the debug line says, once the view has closed.
    int held_passes = -1, released_passes = -1, released_full = -1;
    std::string summary() const;

private:
    enum class step { first_pass, change_shown, held, released };
    void change_strength();

    std::weak_ptr<icomponent_v1> component;
    const pass_tally& passes;
    const int rounds;
    std::weak_ptr<window> shown_in;
    step at = step::first_pass;
    bool editing = false;
    int mark = 0, full_mark = 0, counted = 0, total = 0;
};

}  // namespace zt1::test
