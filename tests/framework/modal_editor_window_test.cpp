// The modal editor loop the adapters share, run on a real window: the order
// of a host's hooks, and the same clean end whatever throws inside it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/modal_editor_window.h"
#include "platform/win32/window_test_hooks.h"
#include "tests/support/test_component.h"

namespace zt1 {
namespace {

enum class fault { none, view_open, view_idle, view_close, modal_begun, before_idle, after_idle };

// A view that opens in its window, pumps it, and closes itself after three
// rounds; it throws where the case says, after an edit of "Strength".
class scripted_view : public test::fake_view {
public:
    scripted_view(test::test_component& owner, fault where) : owner(owner), where(where) {}

    bool open(std::shared_ptr<window> editor) override
    {
        shown_in = editor;
        fail_at(fault::view_open);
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
        throw std::runtime_error("scripted fault");
    }

    test::test_component& owner;
    fault where;
    std::shared_ptr<window> shown_in;
    int rounds = 0;
    int closes = 0;
    bool modal_at_close = true;
};

class scripted_component : public test::test_component {
public:
    std::shared_ptr<iview_v1> create_view() override
    {
        made = std::make_shared<scripted_view>(*this, where);
        return made;
    }
    fault where = fault::none;
    std::shared_ptr<scripted_view> made;
};

class recording_rounds : public modal_editor_rounds {
public:
    explicit recording_rounds(scripted_component& component) : component(component) {}
    void sized(view_size) override { steps.push_back("sized"); }
    void window_made(window&) override { steps.push_back("window"); }
    void view_opened(iview_v1&) override { steps.push_back("opened"); }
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

    scripted_component& component;
    std::vector<std::string> steps;
};

class ModalEditorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!win32::test::has_display()) GTEST_SKIP() << "no X server";
    }
};

TEST_F(ModalEditorWindow, RunsTheHostsHooksInOrderUntilTheViewCloses)
{
    auto attached = std::make_shared<scripted_component>();
    auto host = std::make_shared<test::recording_host>(attached);
    attached->attach_host(host);
    recording_rounds rounds(*attached);
    EXPECT_EQ(run_modal_editor(*attached, nullptr, rounds), modal_editor_outcome::closed);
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
        {"view open", fault::view_open, 1},      {"view idle", fault::view_idle, 1},
        {"view close", fault::view_close, 2},    {"first-round set-up", fault::modal_begun, 1},
        {"preview pass", fault::before_idle, 1}, {"after idle", fault::after_idle, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto attached = std::make_shared<scripted_component>();
        auto host = std::make_shared<test::recording_host>(attached);
        attached->attach_host(host);
        attached->where = r.where;
        const float before = attached->strength->get_value();
        recording_rounds rounds(*attached);
        EXPECT_EQ(run_modal_editor(*attached, nullptr, rounds), modal_editor_outcome::failed);
        int ended = 0;
        for (const auto& s : rounds.steps) ended += s == "ended";
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(attached->made->closes, r.closes);
        EXPECT_FALSE(attached->made->modal_at_close);
        EXPECT_FALSE(attached->made->shown_in->is_modal());
        EXPECT_FALSE(attached->made->shown_in->is_open());
        EXPECT_EQ(win32::test::live_window_count(), 0);
        EXPECT_EQ(attached->strength->get_value(), before) << "the half-finished edit was kept";
    }
}

TEST_F(ModalEditorWindow, AComponentWithoutAViewOpensNothing)
{
    struct viewless : test::test_component {
        std::shared_ptr<iview_v1> create_view() override { return nullptr; }
    };
    auto attached = std::make_shared<viewless>();
    modal_editor_rounds rounds;
    EXPECT_EQ(run_modal_editor(*attached, nullptr, rounds), modal_editor_outcome::no_view);
    EXPECT_EQ(win32::test::live_window_count(), 0);
}

}  // namespace
}  // namespace zt1
