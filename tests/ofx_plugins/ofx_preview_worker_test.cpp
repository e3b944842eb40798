// The OpenFX editor's preview worker on its own: the reduction rule, which
// thread sees which event, the display copies, and the worker joined on
// every way out of the editor.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ofx_plugins/ofx_component_factory.h"
#include "ofx_plugins/ofx_preview_reduction.h"
#include "ofx_plugins/ofx_preview_worker.h"
#include "framework/window.h"
#include "ofx_plugins/ofx_run_gui.h"
#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tests/support/holding_view.h"
#include "tests/support/test_component.h"
#include "tests/support/window_mode.h"

namespace zt1 {

// The adapter's instances are not made here.
icomponent_v1* ofx_create_component() { return nullptr; }

namespace {

TEST(OfxPreviewReduction, FollowsTheHalvingRuleForLandscapeAndPortrait)
{
    struct row {
        std::int64_t ms;
        std::size_t width, height;
        bool share;
        std::size_t side;
    };
    const std::vector<row> rows = {
        {180, 3840, 2160, false, 1920}, {60, 3840, 2160, true, 0},      {59, 3840, 2160, true, 0},
        {0, 3840, 2160, true, 0},       {120, 3840, 2160, false, 1920}, {61, 3840, 2160, false, 3840},
        {90, 3840, 2160, false, 3840},  {119, 3840, 2160, false, 3840}, {180, 2160, 3840, false, 1920},
        {120, 2160, 3840, false, 1920}, {61, 2160, 3840, false, 3840},  {600, 1000, 500, false, 124},
        {1000000000, 40, 30, false, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.ms << " ms, " << r.width << " x " << r.height);
        const ofx_reduction got = ofx_reduce_preview(r.ms, r.width, r.height);
        EXPECT_EQ(got.share_full, r.share);
        if (!r.share) {
            EXPECT_EQ(got.longest_side, r.side);
        }
    }
}

// Records the thread each render event reaches the component on.
class threaded_component : public test::test_component {
public:
    void handle_event(host_event event) override
    {
        std::lock_guard lock(mutex);
        if (event.type == event_render_setup) setup_threads.push_back(std::this_thread::get_id());
        if (event.type == event_render) {
            render_threads.push_back(std::this_thread::get_id());
            if (auto shown = event.second.lock()) shown_images.push_back(shown.get());
        }
        test::test_component::handle_event(std::move(event));
    }
    std::mutex mutex;
    std::vector<std::thread::id> setup_threads, render_threads;
    std::vector<const image*> shown_images;
};

struct worker_rig {
    std::shared_ptr<threaded_component> component = std::make_shared<threaded_component>();
    std::shared_ptr<test::recording_host> host = std::make_shared<test::recording_host>(component);
    std::vector<float> pixels = std::vector<float>(8 * 6 * 4, 0.5f);
    ofx_preview_state state;

    worker_rig()
    {
        component->attach_host(host);
        state.host = host;
        state.component = component;
        state.source.data = reinterpret_cast<unsigned char*>(pixels.data());
        state.source.bounds = {0, 0, 8, 6};
        state.source.row_bytes = 8 * 16;
        state.source.format = rgba_float;
    }
    // Asks for a pass and waits until its task is queued.
    void pass(bool full, bool reduced)
    {
        const std::size_t before = queued();
        state.ask(full, reduced);
        for (int i = 0; i < 4000 && queued() == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GT(queued(), before);
    }
    std::size_t queued()
    {
        std::lock_guard lock(state.queue_mutex);
        return state.tasks.size();
    }
};

TEST(OfxPreviewWorker, SetsUpOnTheWorkerAndRendersOnTheThreadThatRunsTheTasks)
{
    worker_rig rig;
    {
        ofx_preview_worker_thread worker(rig.state);
        rig.pass(true, false);
        ofx_run_ui_tasks(rig.state.queue_mutex, rig.state.tasks);
    }
    ASSERT_EQ(rig.component->setup_threads.size(), 1u);
    EXPECT_NE(rig.component->setup_threads[0], std::this_thread::get_id());
    ASSERT_EQ(rig.component->render_threads.size(), 1u);
    EXPECT_EQ(rig.component->render_threads[0], std::this_thread::get_id());
    EXPECT_TRUE(rig.state.reduced_set.complete()) << "decided after the first full pass";
}

TEST(OfxPreviewWorker, APassNeverWritesIntoTheImageAPendingTaskShows)
{
    worker_rig rig;
    {
        ofx_preview_worker_thread worker(rig.state);
        rig.pass(true, false);
        rig.pass(true, false);  // the first task has not run yet
        ofx_run_ui_tasks(rig.state.queue_mutex, rig.state.tasks);
    }
    ASSERT_EQ(rig.component->shown_images.size(), 2u);
    EXPECT_NE(rig.component->shown_images[0], rig.component->shown_images[1]);
}

TEST(OfxPreviewWorker, StopsWhenAskedWhileWaiting)
{
    worker_rig rig;
    {
        ofx_preview_worker_thread worker(rig.state);
    }
    EXPECT_TRUE(rig.component->setup_threads.empty());
    EXPECT_TRUE(rig.state.stop);
}

// A host whose main window is a window of this test.
class windowed_host : public test::recording_host {
public:
    using recording_host::recording_host;
    bool get_parent_window(HWND& out) override
    {
        out = parent;
        return parent != nullptr;
    }
    HWND parent = nullptr;
};

class throwing_view : public test::fake_view {
public:
    bool open(std::shared_ptr<window>) override { throw std::runtime_error("view cannot open"); }
};

class view_component : public threaded_component {
public:
    std::shared_ptr<iview_v1> create_view() override { return view; }
    std::shared_ptr<iview_v1> view;
};

HWND make_parent()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ofx_worker_test_host";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "ofx_worker_test_host", "host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200,
                           nullptr, nullptr, nullptr, nullptr);
}

TEST(OfxEditor, AViewThatThrowsOnOpenFailsWithTheWorkerJoinedAndTheWindowGone)
{
    if (!win32::test::has_display()) GTEST_SKIP() << "no X server";
    auto component = std::make_shared<view_component>();
    auto host = std::make_shared<windowed_host>(component);
    component->attach_host(host);
    component->view = std::make_shared<throwing_view>();
    host->parent = make_parent();
    std::vector<float> pixels(4 * 4 * 4, 0.25f);
    ofx_preview_source source{reinterpret_cast<unsigned char*>(pixels.data()), {0, 0, 4, 4}, 64, rgba_float};
    // An unjoined worker would end the process here; the throw goes on to the render.
    EXPECT_THROW(ofx_run_editor(source, component), std::runtime_error);
    EXPECT_EQ(win32::test::live_window_count(), 1) << "only the host's window";
    DestroyWindow(host->parent);
}

// Open until `done` says so (or a few thousand rounds), as if the user closed it then.
class closing_view : public test::fake_view {
public:
    bool idle() override
    {
        ++rounds;
        if ((done && done()) || rounds >= 5000) open_flag = false;
        return true;
    }
    int rounds = 0;
    std::function<bool()> done;
};

TEST(OfxEditor, TheFirstRoundAsksForAFullPassAndClosingEndsTheLoop)
{
    if (!win32::test::has_display()) GTEST_SKIP() << "no X server";
    auto component = std::make_shared<view_component>();
    auto host = std::make_shared<windowed_host>(component);
    component->attach_host(host);
    auto view = std::make_shared<closing_view>();
    view->done = [&] {
        std::lock_guard lock(component->mutex);
        return !component->render_threads.empty();
    };
    component->view = view;
    host->parent = make_parent();
    std::vector<float> pixels(4 * 4 * 4, 0.25f);
    ofx_preview_source source{reinterpret_cast<unsigned char*>(pixels.data()), {0, 0, 4, 4}, 64, rgba_float};
    ofx_run_editor(source, component);
    EXPECT_LT(view->rounds, 5000) << "the preview reached the window thread";
    EXPECT_FALSE(view->is_open());
    ASSERT_FALSE(component->setup_threads.empty()) << "the first round asks for a pass";
    EXPECT_NE(component->setup_threads[0], std::this_thread::get_id());
    for (auto id : component->render_threads) EXPECT_EQ(id, std::this_thread::get_id());
    DestroyWindow(host->parent);
}

// Counts the loop's rounds and how often they ask it which pass to hand
// over; the change that starts the slow pass comes from the window thread,
// as an edit would. Pumps its window's messages, as a real view's idle does.
class counting_view : public test::fake_view {
public:
    bool open(std::shared_ptr<window> editor) override
    {
        shown_in = editor;
        return fake_view::open(editor);
    }
    bool is_editing() override
    {
        ++consulted;
        return false;
    }
    bool idle() override
    {
        if (shown_in) shown_in->pump_messages();
        const int now = ++rounds;
        if (on_round) on_round(now);
        if ((done && done()) || now >= 1000000) open_flag = false;
        return true;
    }
    std::shared_ptr<window> shown_in;
    std::atomic<int> rounds{0};
    std::atomic<int> consulted{0};
    std::function<void(int)> on_round;
    std::function<bool()> done;
};

// The second pass is slow, and a change arrives half-way through it.
class slow_component : public view_component {
public:
    void handle_event(host_event event) override
    {
        if (event.type == event_render_setup && ++setups == 2) {
            auto* counting = static_cast<counting_view*>(view.get());
            const int rounds = counting->rounds;
            const int consulted = counting->consulted;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (auto h = get_host()) h->request_refresh();
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            pass_rounds = counting->rounds - rounds;
            pass_consulted = counting->consulted - consulted;
        }
        view_component::handle_event(std::move(event));
    }
    std::atomic<int> setups{0};
    std::atomic<int> pass_rounds{-1};
    std::atomic<int> pass_consulted{-1};
};

// While the worker runs a pass, no round has one to hand over, even with a
// change waiting: a loop that went on asking would spin until the pass ends.
TEST(OfxEditor, TheLoopHandsNothingOverWhileASlowPassRunsAndAChangeArrives)
{
    if (!win32::test::has_display()) GTEST_SKIP() << "no X server";
    auto component = std::make_shared<slow_component>();
    auto host = std::make_shared<windowed_host>(component);
    component->attach_host(host);
    auto view = std::make_shared<counting_view>();
    component->view = view;
    host->parent = make_parent();
    const auto renders = [&] {
        std::lock_guard lock(component->mutex);
        return component->render_threads.size();
    };
    // The change that starts the slow pass, once the first pass is shown.
    bool changed = false;
    view->on_round = [&](int) {
        if (changed || renders() == 0) return;
        changed = true;
        host->request_refresh();
    };
    view->done = [&] { return renders() >= 3; };
    std::vector<float> pixels(4 * 4 * 4, 0.25f);
    ofx_preview_source source{reinterpret_cast<unsigned char*>(pixels.data()), {0, 0, 4, 4}, 64, rgba_float};
    ofx_run_editor(source, component);
    DestroyWindow(host->parent);

    ASSERT_GE(component->setups, 3) << "the change that came mid-pass got a pass of its own";
    EXPECT_EQ(component->setups, 3) << "one pass for that change";
    EXPECT_GT(component->pass_rounds, 0) << "the loop went on while the pass ran";
    EXPECT_EQ(component->pass_consulted, 0)
        << "of " << component->pass_rounds << " rounds during the pass, some asked for another";
}

// The first pass is slow enough that the reduced passes of a drag are
// smaller than the full ones.
class slow_first_pass_component : public view_component {
public:
    void handle_event(host_event event) override
    {
        if (event.type == event_render_setup && ++setups == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(4 * ofx_preview_budget_ms));
        view_component::handle_event(std::move(event));
    }
    std::atomic<int> setups{0};
};

// A control grabbed, moved once and held still for many rounds: one reduced
// pass for the move, none while it is held, one full pass on its release.
TEST(OfxEditor, AControlHeldStillAsksForNoPassAndItsReleaseForOneFullOne)
{
    if (!win32::test::has_display()) GTEST_SKIP() << "no X server";
    auto component = std::make_shared<slow_first_pass_component>();
    auto host = std::make_shared<windowed_host>(component);
    component->attach_host(host);
    auto view = std::make_shared<test::holding_view>(component, component->passes, 100);
    component->view = view;
    host->parent = make_parent();
    std::vector<float> pixels(8 * 8 * 4, 0.25f);
    ofx_preview_source source{reinterpret_cast<unsigned char*>(pixels.data()), {0, 0, 8, 8}, 128, rgba_float};
    ofx_run_editor(source, component);
    DestroyWindow(host->parent);

    EXPECT_EQ(view->held_passes, 0) << view->summary();
    EXPECT_EQ(view->released_passes, 1) << view->summary();
    EXPECT_EQ(view->released_full, 1) << view->summary();
    // The first, the move's and the release's; only the move's was reduced.
    EXPECT_EQ(component->passes.shown, 3);
    EXPECT_EQ(component->passes.full, 2);
}

// Headless only; DISPLAY comes back after the test.
class OfxEditorHeadless : public test::window_mode {};

TEST_P(OfxEditorHeadless, WithoutADisplayNothingOpens)
{
    auto component = std::make_shared<view_component>();
    auto host = std::make_shared<windowed_host>(component);
    component->attach_host(host);
    auto view = std::make_shared<closing_view>();
    component->view = view;
    host->parent = make_parent();
    std::vector<float> pixels(4 * 4 * 4, 0.25f);
    ofx_preview_source source{reinterpret_cast<unsigned char*>(pixels.data()), {0, 0, 4, 4}, 64, rgba_float};
    ofx_run_editor(source, component);
    EXPECT_EQ(view->rounds, 0);
    EXPECT_TRUE(component->setup_threads.empty());
    EXPECT_EQ(win32::test::live_window_count(), 1) << "only the host's window";
    DestroyWindow(host->parent);
}

INSTANTIATE_TEST_SUITE_P(headless, OfxEditorHeadless, ::testing::Values(false), test::mode_name);

}  // namespace
}  // namespace zt1
