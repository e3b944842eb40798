/*
 * Tests cview_v1, the editor view: its preferred size for a screen, edit hooks that record one
 * undo step per edit of a parameter control, opening and closing on a window, and how parameter
 * changes reach listeners. counting_view counts content builds and keeps every value it is asked
 * to show. viewed_component hands out such a view and records every history step.
 * recording_listener keeps the name, host flag and value each notice carried, and can run test
 * code inside the notice. The window tests are parameterized and are instantiated for each window
 * mode by the macro at the end.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/cview_v1.h"
#include "framework/module_instance.h"
#include "framework/window.h"
#include "framework/window_class.h"
#include "platform/vstgui/ccontrol.h"
#include "platform/win32/debug_output.h"
#include "platform/win32/screens.h"
#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tests/support/test_component.h"
#include "tests/support/window_mode.h"

using namespace zt1;

namespace {

// A component whose editor is a plain cview_v1 that counts its content builds
// and keeps each value it is handed to show, as an editor's control shows it.
class counting_view : public cview_v1 {
public:
    using cview_v1::cview_v1;
    // open calls this once per successful opening, so builds counts those openings.
    void build_content() override { ++builds; }
    int builds = 0;
    std::vector<parameter_descriptor> shown;

protected:
    // Keeps a copy of the value and then passes the call on, so the base view still shows it.
    void show_parameter(const std::shared_ptr<iparameter_v1>& parameter, const parameter_descriptor& value,
                        bool from_host) override
    {
        shown.push_back(value);
        cview_v1::show_parameter(parameter, value, from_host);
    }
};

class viewed_component : public test::test_component {
public:
    std::shared_ptr<iview_v1> create_view() override
    {
        // The view receives only a weak pointer to the component, so it can outlive the component;
        // the test of a vanished component relies on this.
        editor = std::make_shared<counting_view>(weak_from_this());
        // Stores the same view both in the typed editor member and in view.
        view = editor;
        return editor;
    }
    std::int32_t record_history_step(bool advance) override
    {
        // Records the flag before the base does its work, so the order of begin and end steps can
        // be checked.
        recorded.push_back(advance);
        return ccomponent_v1::record_history_step(advance);
    }
    std::shared_ptr<counting_view> editor;
    std::vector<bool> recorded;
};

struct recording_listener : iparameter_change_listener_v1 {
    void on_parameter_changed(std::shared_ptr<iparameter_v1> parameter, bool from_host) override
    {
        // Reads the name and descriptor at the moment of the notice, so tests can compare them
        // with what the view showed.
        names.push_back(parameter->get_name());
        hosts.push_back(from_host);
        values.push_back(parameter->get_descriptor());
        // Lets a test run code inside a notice, for example to record order or to remove this
        // listener during notification.
        if (on_call) on_call();
    }
    std::vector<std::string> names;
    std::vector<bool> hosts;
    // What each told listener read from the parameter.
    std::vector<parameter_descriptor> values;
    std::function<void()> on_call;
};

// A bare control with a tag and a listener. beginEdit and endEdit on it reach the view given as
// listener; nothing is drawn.
struct probe_control : VSTGUI::CControl {
    probe_control(VSTGUI::IControlListener* listener, std::int32_t tag)
        : CControl(VSTGUI::CRect(0, 0, 10, 10), listener, tag)
    {}
    void draw(VSTGUI::CDrawContext*) override {}
};

}  // namespace

// Each row pairs a screen size with the expected view size. Width is nine tenths of the screen
// width, truncated, and never below 1024: 1366 gives 1229 and 3840 gives 3456. Both 800x600 and
// 1024x768 give 1024x528.
TEST(ViewPreferredSize, FollowsTheScreen)
{
    struct Case {
        int sw, sh, w, h;
    };
    const Case cases[] = {
        {1024, 768, 1024, 528},  {1366, 768, 1229, 528},   {1280, 1024, 1152, 528},  {1920, 1080, 1728, 923},
        {2560, 1080, 2304, 972}, {2560, 1440, 2304, 1231}, {3840, 2160, 3456, 1846}, {800, 600, 1024, 528},
    };
    for (const auto& c : cases) {
        const view_size s = cview_v1::preferred_size_for_screen(c.sw, c.sh);
        EXPECT_EQ(s, (view_size{c.w, c.h})) << c.sw << "x" << c.sh;
    }
}

TEST(ViewPreferredSize, WithoutAHostUsesThePrimaryScreen)
{
    // The primary monitor is 2560x1440 at the origin, and a second 1920x1080 monitor sits to its
    // right.
    win32::set_fake_monitors({{RECT{0, 0, 2560, 1440}, RECT{}}, {RECT{2560, 0, 4480, 1080}, RECT{}}});
    auto lone = std::make_shared<counting_view>(std::weak_ptr<icomponent_v1>());
    // A view with no component, and below a view with a host, both take the primary screen's size
    // from the table above.
    EXPECT_EQ(lone->get_preferred_size(), (view_size{2304, 1231}));

    auto attached = std::make_shared<viewed_component>();
    attached->attach_host(std::make_shared<test::recording_host>(attached));
    EXPECT_EQ(attached->create_view()->get_preferred_size(), (view_size{2304, 1231}));
}

TEST(ViewEditHooks, OneUndoStepPerEditOfAParameterControl)
{
    auto component = std::make_shared<viewed_component>();
    component->attach_host(std::make_shared<test::recording_host>(component));
    auto view = std::static_pointer_cast<counting_view>(component->create_view());

    // The tag is the numeric id of "Strength", which is how the view ties this control to that
    // parameter. 12345 matches no parameter.
    probe_control strength(view.get(), static_cast<std::int32_t>(object_id("Strength").value()));
    probe_control other(view.get(), 12345);

    strength.beginEdit();
    EXPECT_TRUE(view->is_editing());
    strength.endEdit();
    EXPECT_FALSE(view->is_editing());
    // One edit records a begin step (true) and an end step (false).
    EXPECT_EQ(component->recorded, (std::vector<bool>{true, false}));

    other.beginEdit();
    EXPECT_TRUE(view->is_editing());
    other.endEdit();
    EXPECT_FALSE(view->is_editing());
    // Editing a control that maps to no parameter still toggles editing but records no step.
    EXPECT_EQ(component->recorded.size(), 2u);
}

TEST(ViewEditHooks, AViewWhoseComponentIsGoneOnlyTogglesEditing)
{
    std::shared_ptr<counting_view> view;
    {
        auto component = std::make_shared<viewed_component>();
        // The component is destroyed at the end of this block. The view now holds only an expired
        // weak pointer: edits just toggle editing, and update_all_parameters must return without a
        // component.
        view = std::static_pointer_cast<counting_view>(component->create_view());
    }
    probe_control control(view.get(), static_cast<std::int32_t>(object_id("Strength").value()));
    control.beginEdit();
    EXPECT_TRUE(view->is_editing());
    control.endEdit();
    EXPECT_FALSE(view->is_editing());
    view->update_all_parameters(false);
}

class view_window : public test::window_mode {
protected:
    void SetUp() override
    {
        window_mode::SetUp();
        // When the base skips the test for this mode, the members stay null and the test body is
        // not run.
        if (IsSkipped()) return;
        // Sets the module instance to this module before any window class is looked up or any
        // window is created.
        module_instance = win32::this_module();
        component = std::make_shared<viewed_component>();
        component->attach_host(std::make_shared<test::recording_host>(component));
        view = std::static_pointer_cast<counting_view>(component->create_view());
    }
    std::shared_ptr<window> make_window()
    {
        // 1024x528 is the smallest preferred size in the table above.
        return get_window_class("zt_icon")->create_window({1024, 528}, "Zentaro - Lumivex", nullptr);
    }
    std::shared_ptr<viewed_component> component;
    std::shared_ptr<counting_view> view;
};

TEST_P(view_window, OpensOnceBuildingContentAndStartingAFreshHistory)
{
    component->strength->set_normalized(0.2f, false);
    auto w = make_window();
    win32::debug_output_capture debug;
    // The first opening builds the content once and writes no debug text.
    ASSERT_TRUE(view->open(w));
    EXPECT_TRUE(view->is_open());
    EXPECT_EQ(view->builds, 1);
    EXPECT_TRUE(debug.text().empty());

    // A second open, on the same window or on a new one, fails without rebuilding and writes the
    // message again; the messages run together with no separator.
    EXPECT_FALSE(view->open(w));
    EXPECT_FALSE(view->open(make_window()));
    EXPECT_EQ(view->builds, 1);
    EXPECT_EQ(debug.text(), "Cannot open GUI window.Cannot open GUI window.");

    // The values at opening are what reset returns to.
    const float at_open = component->strength->get_descriptor().value.f;
    component->strength->set_normalized(0.9f, false);
    EXPECT_TRUE(component->reset_to_reference_state());
    EXPECT_EQ(component->strength->get_descriptor().value.f, at_open);

    // Closing the view also closes its window.
    view->close();
    EXPECT_FALSE(view->is_open());
    EXPECT_FALSE(w->is_open());
}

TEST_P(view_window, RefusesAMissingOrDestroyedWindow)
{
    win32::debug_output_capture debug;
    EXPECT_FALSE(view->open(nullptr));
    auto w = make_window();
    w->close();
    // A default-constructed window has no native window behind it, so it is refused like a null
    // one and nothing is built.
    EXPECT_FALSE(view->open(std::make_shared<window>()));
    EXPECT_EQ(view->builds, 0);
    EXPECT_FALSE(view->is_open());
    EXPECT_NE(debug.text().find("Cannot open GUI window."), std::string::npos);
}

// Listener 2 is added before listener 0, and listener 0 is added twice. Notification still follows
// address order, and a duplicate add gives no extra calls: four parameters give four names, not
// eight.
TEST_P(view_window, TellsListenersInAddressOrderOnlyWhileOpen)
{
    recording_listener listeners[3];
    view->add_parameter_change_listener(&listeners[2]);
    view->add_parameter_change_listener(&listeners[0]);
    view->add_parameter_change_listener(&listeners[0]);
    // The view is not open yet, so no listener hears this update.
    view->update_parameter(component->strength, true);
    EXPECT_TRUE(listeners[0].names.empty());

    std::vector<int> order;
    listeners[0].on_call = [&] { order.push_back(0); };
    listeners[2].on_call = [&] {
        order.push_back(2);
        view->remove_parameter_change_listener(&listeners[2]);  // may remove itself
    };
    ASSERT_TRUE(view->open(make_window()));
    // open showed every parameter once, in index order.
    EXPECT_EQ(listeners[0].names, (std::vector<std::string>{"Strength", "Steps", "Bypass", "Tint"}));
    // For Strength, listener 0 is called, then listener 2, which removes itself. The other three
    // parameters reach only listener 0.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 0, 0, 0}));

    // With from_host true the flag reaches the listener unchanged, and the removed listener 2
    // stays at its single call.
    view->update_parameter(component->steps, true);
    EXPECT_EQ(listeners[0].names.back(), "Steps");
    EXPECT_TRUE(listeners[0].hosts.back());
    EXPECT_EQ(listeners[2].names.size(), 1u);

    view->close();
    listeners[0].names.clear();
    // After close and reopen the list is empty, so opening shows parameters to no one.
    ASSERT_TRUE(view->open(make_window()));
    EXPECT_TRUE(listeners[0].names.empty());  // close forgot every listener
}

TEST_P(view_window, ChangesFromAnotherThreadReachListenersAtTheNextIdleOnTheWindowThread)
{
    recording_listener listener;
    std::vector<std::thread::id> told_on;
    listener.on_call = [&] { told_on.push_back(std::this_thread::get_id()); };
    ASSERT_TRUE(view->open(make_window()));
    view->add_parameter_change_listener(&listener);

    // Three values from a host thread: one update, with the last value and from-host.
    const std::size_t shown_at_open = view->shown.size();
    // Strength is set three times as from-host and Steps once as not from-host, all on another
    // thread. Nothing reaches the listeners or the controls until idle runs on the window thread.
    std::thread([&] {
        for (float x : {0.1f, 0.2f, 0.3f}) component->strength->set_normalized(x, true);
        component->steps->set_value(7, false);
    }).join();
    EXPECT_TRUE(listener.names.empty());
    EXPECT_EQ(view->shown.size(), shown_at_open);
    // Idle delivers one notice per changed parameter, carrying its last value and flag, on the
    // thread that called idle.
    ASSERT_TRUE(view->idle());
    EXPECT_EQ(listener.names, (std::vector<std::string>{"Strength", "Steps"}));
    EXPECT_EQ(listener.hosts, (std::vector<bool>{true, false}));
    EXPECT_EQ(told_on, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
    // The controls show what the parameters hold, and what the listeners read.
    ASSERT_EQ(view->shown.size(), shown_at_open + 2);
    // The last normalized value, 0.3, is shown as 30; below, 0.4 is shown as 40.
    EXPECT_FLOAT_EQ(view->shown[shown_at_open].value.f, 30);
    EXPECT_EQ(view->shown[shown_at_open + 1].value.i, 7);
    EXPECT_EQ(view->shown[shown_at_open].value.f, component->strength->get_value());
    EXPECT_EQ(view->shown[shown_at_open + 1].value.i, component->steps->get_value());
    ASSERT_EQ(listener.values.size(), 2u);
    EXPECT_EQ(listener.values[0].value.f, view->shown[shown_at_open].value.f);
    EXPECT_EQ(listener.values[1].value.i, view->shown[shown_at_open + 1].value.i);
    // A second idle finds nothing queued: no new notices and no new shown values.
    ASSERT_TRUE(view->idle());
    EXPECT_EQ(listener.names.size(), 2u);
    EXPECT_EQ(view->shown.size(), shown_at_open + 2);

    // The window's own thread is told at once.
    component->strength->set_normalized(0.4f, false);
    EXPECT_EQ(listener.names.size(), 3u);
    ASSERT_EQ(view->shown.size(), shown_at_open + 3);
    EXPECT_FLOAT_EQ(view->shown.back().value.f, 40);
}

TEST_P(view_window, IdlePumpsOnlyOnTheWindowThread)
{
    ASSERT_TRUE(view->open(make_window()));
    EXPECT_TRUE(view->idle());
    bool elsewhere = true;
    // From another thread, idle returns false and the view stays open.
    std::thread([&] { elsewhere = view->idle(); }).join();
    EXPECT_FALSE(elsewhere);
    EXPECT_TRUE(view->is_open());
}

TEST_P(view_window, TurnsClosedWhenTheUserClosesTheWindow)
{
    auto w = make_window();
    ASSERT_TRUE(view->open(w));
    // Simulates the user closing the native window. The view notices through idle, so the loop
    // pumps idle for at most 200 × 5 ms, one second.
    win32::test::user_close(w->get_native_handle());
    for (int i = 0; i < 200 && view->is_open(); ++i) {
        view->idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(view->is_open());
}

LUMIVEX_WINDOW_MODES(view_window);
