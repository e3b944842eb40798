// The modal editor loop the adapters share, run on a real window: the order
// of a host's hooks, and the same clean end whatever throws inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/modal_editor_window.h"
#include "platform/win32/window_test_hooks.h"
#include "tests/support/test_component.h"

namespace zt1 {
namespace {

enum class fault {
    none,
    get_state,
    create_view,
    sized,
    window_made,
    view_open,
    view_opened,
    modal_begun,
    view_idle,
    before_idle,
    after_idle,
    view_close
};

// What the throwing step throws: an error unless the case says otherwise.
using thrower = std::function<void()>;
void throw_error() { throw std::runtime_error("scripted fault"); }

// A view that opens in its window, pumps it, and closes itself after three
// rounds; it throws where the case says, after an edit of "Strength".
class scripted_view : public test::fake_view {
public:
    scripted_view(test::test_component& owner, fault where, thrower raise)
        : owner(owner), where(where), raise(std::move(raise))
    {}

    bool open(std::shared_ptr<window> editor) override
    {
        shown_in = editor;
        fail_at(fault::view_open);
        if (refuses) return false;
        open_flag = true;
        return true;
    }
    bool idle() override
    {
        shown_in->pump_messages();
        fail_at(fault::view_idle);
        if (++rounds == 3) open_flag = false;
        return true;
    }
    void close() override
    {
        ++closes;
        modal_at_close = shown_in && shown_in->is_modal();
        open_flag = false;
        fail_at(fault::view_close);
    }
    // Edits, then throws when `here` is this case's fault.
    void fail_at(fault here)
    {
        if (here != where) return;
        owner.strength->set_value(90.0f, false);
        raise();
    }

    test::test_component& owner;
    fault where;
    thrower raise;
    bool refuses = false;
    std::shared_ptr<window> shown_in;
    int rounds = 0;
    int closes = 0;
    bool modal_at_close = true;
};

// Its own steps throw before any view exists, so without an edit.
class scripted_component : public test::test_component {
public:
    std::vector<std::uint8_t> get_state() override
    {
        if (where == fault::get_state) raise();
        return test_component::get_state();
    }
    std::shared_ptr<iview_v1> create_view() override
    {
        if (where == fault::create_view) raise();
        made = std::make_shared<scripted_view>(*this, where, raise);
        made->refuses = refuses;
        return made;
    }
    fault where = fault::none;
    thrower raise = throw_error;
    bool refuses = false;
    std::shared_ptr<scripted_view> made;
};

class recording_rounds : public modal_editor_rounds {
public:
    explicit recording_rounds(scripted_component& component) : component(component) {}
    void sized(view_size) override
    {
        steps.push_back("sized");
        component.made->fail_at(fault::sized);
    }
    void window_made(window&) override
    {
        steps.push_back("window");
        component.made->fail_at(fault::window_made);
    }
    void view_opened(iview_v1&) override
    {
        steps.push_back("opened");
        component.made->fail_at(fault::view_opened);
    }
    void modal_begun() override
    {
        steps.push_back("begun");
        component.made->fail_at(fault::modal_begun);
    }
    void before_idle() override
    {
        steps.push_back("before");
        component.made->fail_at(fault::before_idle);
    }
    void after_idle() override
    {
        steps.push_back("after");
        component.made->fail_at(fault::after_idle);
    }
    void loop_ended() noexcept override { steps.push_back("ended"); }

    int count(const std::string& step) const { return static_cast<int>(std::count(steps.begin(), steps.end(), step)); }

    scripted_component& component;
    std::vector<std::string> steps;
};

std::shared_ptr<scripted_component> attached_scripted_component()
{
    auto attached = std::make_shared<scripted_component>();
    attached->attach_host(std::make_shared<test::recording_host>(attached));
    return attached;
}

// What a failed editor hands its adapter, as the adapter would tell.
std::string what_was_thrown(const std::exception_ptr& error)
{
    if (!error) return "nothing";
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (int code) {
        return "code " + std::to_string(code);
    } catch (...) {
        return "something else";
    }
}

class ModalEditorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!win32::test::has_display()) GTEST_SKIP() << "no X server";
    }
};

TEST_F(ModalEditorWindow, RunsTheHostsHooksInOrderUntilTheViewCloses)
{
    auto attached = attached_scripted_component();
    recording_rounds rounds(*attached);
    const modal_editor_result ended = run_modal_editor(*attached, nullptr, rounds);
    EXPECT_EQ(ended.outcome, modal_editor_outcome::closed);
    EXPECT_FALSE(ended.error);
    const std::vector<std::string> want = {"sized",  "window", "opened", "begun", "before", "after",
                                           "before", "after",  "before", "after", "ended"};
    EXPECT_EQ(rounds.steps, want);
    EXPECT_EQ(attached->made->closes, 1);
    EXPECT_FALSE(attached->made->modal_at_close) << "the modal state ends before the view closes";
    EXPECT_FALSE(attached->made->shown_in->is_open());
    EXPECT_EQ(win32::test::live_window_count(), 0);
}

// Whatever throws, the loop's end runs once, the modal state ends before the
// view closes, the window goes, and the component's edit is undone.
TEST_F(ModalEditorWindow, AThrowAnywhereEndsTheEditorCleanlyAsAFailure)
{
    struct row {
        const char* name;
        fault where;
        int closes;  // the view's close, the throwing one included
    };
    const std::vector<row> rows = {
        {"state of before", fault::get_state, 0},
        {"view made", fault::create_view, 0},
        {"size known", fault::sized, 1},
        {"window made", fault::window_made, 1},
        {"view open", fault::view_open, 1},
        {"view opened", fault::view_opened, 1},
        {"first-round set-up", fault::modal_begun, 1},
        {"view idle", fault::view_idle, 1},
        {"preview pass", fault::before_idle, 1},
        {"after idle", fault::after_idle, 1},
        {"view close", fault::view_close, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto attached = attached_scripted_component();
        attached->where = r.where;
        const float before = attached->strength->get_value();
        recording_rounds rounds(*attached);
        const modal_editor_result ended = run_modal_editor(*attached, nullptr, rounds);
        EXPECT_EQ(ended.outcome, modal_editor_outcome::failed);
        EXPECT_EQ(what_was_thrown(ended.error), "scripted fault");
        EXPECT_EQ(rounds.count("ended"), 1);
        EXPECT_EQ(attached->made ? attached->made->closes : 0, r.closes);
        if (attached->made) {
            EXPECT_FALSE(attached->made->modal_at_close);
        }
        if (attached->made && attached->made->shown_in) {
            EXPECT_FALSE(attached->made->shown_in->is_modal());
            EXPECT_FALSE(attached->made->shown_in->is_open());
        }
        EXPECT_EQ(win32::test::live_window_count(), 0);
        EXPECT_EQ(attached->strength->get_value(), before) << "the half-finished edit was kept";
    }
}

// The adapter answers its host from what was thrown: its own error codes and
// out of memory are the host's to know, not one general failure.
TEST_F(ModalEditorWindow, AFailureHandsOverWhatWasThrown)
{
    struct row {
        const char* name;
        thrower raise;
        const char* seen;
    };
    const std::vector<row> rows = {
        {"an error", throw_error, "scripted fault"},
        {"out of memory", [] { throw std::bad_alloc(); }, "out of memory"},
        {"a host's own code", [] { throw 516; }, "code 516"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto attached = attached_scripted_component();
        attached->where = fault::view_idle;
        attached->raise = r.raise;
        recording_rounds rounds(*attached);
        const modal_editor_result ended = run_modal_editor(*attached, nullptr, rounds);
        EXPECT_EQ(ended.outcome, modal_editor_outcome::failed);
        EXPECT_EQ(what_was_thrown(ended.error), r.seen);
        EXPECT_EQ(win32::test::live_window_count(), 0);
    }
}

// A view that will not open is no editor at all: no modal state, no round,
// no close of a view that never opened; what runs beside it is stopped and
// the window goes.
TEST_F(ModalEditorWindow, AViewThatWillNotOpenIsAsNoWindow)
{
    auto attached = attached_scripted_component();
    attached->refuses = true;
    recording_rounds rounds(*attached);
    const modal_editor_result ended = run_modal_editor(*attached, nullptr, rounds);
    EXPECT_EQ(ended.outcome, modal_editor_outcome::no_window);
    EXPECT_FALSE(ended.error);
    const std::vector<std::string> want = {"sized", "window", "ended"};
    EXPECT_EQ(rounds.steps, want);
    EXPECT_EQ(attached->made->closes, 0);
    EXPECT_FALSE(attached->made->shown_in->is_modal());
    EXPECT_FALSE(attached->made->shown_in->is_open());
    EXPECT_EQ(win32::test::live_window_count(), 0);
}

TEST_F(ModalEditorWindow, AComponentWithoutAViewOpensNothing)
{
    struct viewless : test::test_component {
        std::shared_ptr<iview_v1> create_view() override { return nullptr; }
    };
    auto attached = std::make_shared<viewless>();
    modal_editor_rounds rounds;
    EXPECT_EQ(run_modal_editor(*attached, nullptr, rounds).outcome, modal_editor_outcome::no_view);
    EXPECT_EQ(win32::test::live_window_count(), 0);
}

}  // namespace
}  // namespace zt1
