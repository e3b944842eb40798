// The OpenFX editor's preview worker on its own: the reduction rule, which
// thread sees which event, the display copies, and the worker joined on
// every way out of the editor.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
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

// Counts the loop's rounds; the idle span and the change that starts the
// slow pass come from the window thread, as an edit would. Pumps its
// window's messages, as a real view's idle does.
class counting_view : public test::fake_view {
public:
    bool open(std::shared_ptr<window> editor) override
    {
        shown_in = editor;
        return fake_view::open(editor);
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
    std::function<void(int)> on_round;
    std::function<bool()> done;
};

// The second pass takes 300 ms, and a change arrives half-way through it.
class slow_component : public view_component {
public:
    void handle_event(host_event event) override
    {
        if (event.type == event_render_setup && ++setups == 2) {
            auto* counting = static_cast<counting_view*>(view.get());
            const auto t0 = std::chrono::steady_clock::now();
            const int first = counting->rounds;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (auto h = get_host()) h->request_refresh();
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            pass_rounds = counting->rounds - first;
            pass_span = std::chrono::steady_clock::now() - t0;
        }
        view_component::handle_event(std::move(event));
    }
    std::atomic<int> setups{0};
    std::atomic<int> pass_rounds{-1};
    std::atomic<std::chrono::steady_clock::duration> pass_span{};
};

TEST(OfxEditor, TheLoopWaitsWhileASlowPassRunsAndAChangeArrives)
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
    // Idle rounds over as long a span as the slow pass lasts, then the change.
    int idle_rounds = -1;
    int idle_start = 0;
    std::chrono::steady_clock::time_point idle_since{};
    view->on_round = [&](int round) {
        if (idle_rounds >= 0 || renders() == 0) return;
        if (idle_start == 0) {
            idle_start = round;
            idle_since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - idle_since >= std::chrono::milliseconds(300)) {
            idle_rounds = round - idle_start;
            host->request_refresh();
        }
    };
    view->done = [&] { return renders() >= 3; };
    std::vector<float> pixels(4 * 4 * 4, 0.25f);
    ofx_preview_source source{reinterpret_cast<unsigned char*>(pixels.data()), {0, 0, 4, 4}, 64, rgba_float};
    ofx_run_editor(source, component);
    DestroyWindow(host->parent);

    ASSERT_GE(component->setups, 3) << "the change that came mid-pass got a pass of its own";
    ASSERT_GT(idle_rounds, 0);
    const double pass_s = std::chrono::duration<double>(component->pass_span.load()).count();
    std::cout << "idle: " << idle_rounds / 0.3 << " rounds/s, during the slow pass: " << component->pass_rounds / pass_s
              << " rounds/s\n";
    // A loop that spins goes round thousands of times here; one that waits
    // about as often as when idle. The bound leaves room for a loaded machine.
    EXPECT_LE(component->pass_rounds, 4 * idle_rounds + 20) << idle_rounds << " rounds when idle";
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
