/*
 * Runs editor previews on a worker thread: it downscales the host image into a full preview set,
 * renders through the component when asked, and after the first full pass builds a smaller set
 * sized from how long that pass took. Requests and the stop flag pass under request_mutex and the
 * wake condition; results reach the window thread as queued tasks under queue_mutex, with a
 * WM_NULL message posted to the window after queuing. Each set's display image is lent to one task
 * and given back after showing, so a pass never writes into an image being shown.
 */
#include "ofx_plugins/ofx_preview_worker.h"

#include <chrono>
#include <exception>

#include "framework/row_mapper.h"
#include "ofx_plugins/ofx_debug_line.h"
#include "ofx_plugins/ofx_preview_reduction.h"
#include "platform/win32/window_api.h"

namespace zt1 {

namespace {

constexpr std::size_t full_longest_side = 3840;

std::int64_t now_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// On the worker alone: the window thread must stay free for the editor.
void render_pass(ofx_preview_state& state, image& source, image& result)
{
    // The whole source rectangle is mapped through the component on a single thread.
    map_rows(*state.component, plane_of(source), plane_of(result),
             {0, 0, static_cast<std::int64_t>(source.width), static_cast<std::int64_t>(source.height)},
             band_runner(one_thread(), {}));
}

// Under the queue mutex: the set's display image handed out for one result,
// or a new one while a task still has it.
std::shared_ptr<image> take_display(ofx_image_set& set)
{
    // Moving out leaves the set's display null, so a second result before the give-back gets a
    // fresh image instead of one still on screen.
    std::shared_ptr<image> display = std::move(set.display);
    return display ? display : std::make_shared<image>();
}

// On the window thread, after the result is shown: the set has its image
// again, unless a newer one came back first.
void give_back_display(std::mutex& queue_mutex, ofx_image_set& set, std::shared_ptr<image> display)
{
    std::lock_guard lock(queue_mutex);
    // If a newer image was already given back, this one is dropped.
    if (!set.display) set.display = std::move(display);
}

}  // namespace

// A new request overwrites the flags of one not yet taken, so requests coalesce; the notify comes
// after the lock is released.
void ofx_preview_state::ask(bool full_pass, bool reduced_pass)
{
    {
        std::lock_guard lock(request_mutex);
        full = full_pass;
        reduced = reduced_pass;
        request = true;
    }
    wake.notify_one();
}

void ofx_preview_state::ask_stop()
{
    {
        std::lock_guard lock(request_mutex);
        stop = true;
    }
    wake.notify_one();
}

ofx_preview_worker_thread::ofx_preview_worker_thread(ofx_preview_state& state)
    : state_(state), thread_([&state] { ofx_preview_worker(state); })
{}

// The worker sees the stop only between passes, so a running pass finishes before the join
// returns.
ofx_preview_worker_thread::~ofx_preview_worker_thread()
{
    state_.ask_stop();
    if (thread_.joinable()) thread_.join();
}

void ofx_build_preview_images(const ofx_preview_source& source, ofx_image_set& set, std::size_t longest_side)
{
    image wrapped;
    const std::int64_t width = static_cast<std::int64_t>(source.bounds.x2) - source.bounds.x1;
    const std::int64_t height = static_cast<std::int64_t>(source.bounds.y2) - source.bounds.y1;
    // An image with no data, empty bounds or zero row bytes stays unwrapped, and the set gets
    // images copied from an empty source.
    if (source.data && width > 0 && height > 0 && source.row_bytes != 0) {
        wrapped.width = static_cast<std::size_t>(width);
        wrapped.height = static_cast<std::size_t>(height);
        wrapped.format = source.format;
        if (source.row_bytes > 0) {
            // OpenFX rows go upwards from (x1, y1): the top row is stored last.
            wrapped.data = source.data;
            wrapped.stride = static_cast<std::size_t>(source.row_bytes);
            wrapped.bottom_up = 1;
        } else {
            // With negative row bytes the top row has the lowest address; for example height 4 and
            // row bytes -100 start 300 bytes before data and read top-down with stride 100.
            wrapped.data = source.data + (height - 1) * source.row_bytes;
            wrapped.stride = static_cast<std::size_t>(-source.row_bytes);
            wrapped.bottom_up = 0;
        }
    }
    set.source = std::make_shared<image>();
    if (wrapped.has_pixels()) set.source->downscale_from(wrapped, longest_side);
    set.result = std::make_shared<image>();
    set.result->copy_from(*set.source);
    set.display = std::make_shared<image>();
    set.display->copy_from(*set.source);
}

void ofx_preview_worker(ofx_preview_state& state)
{
    try {
        ofx_build_preview_images(state.source, state.full_set, full_longest_side);
        for (;;) {
            {
                std::unique_lock lock(state.request_mutex);
                state.wake.wait(lock, [&] { return state.request || state.stop; });
                // Stop wins over a pending request.
                if (state.stop) return;
            }
            ofx_image_set* chosen = nullptr;
            // A reduced request uses the reduced set once it is complete, otherwise the full set
            // if asked and ready; with neither, no pass runs and the request is just cleared.
            if (state.reduced && state.reduced_set.complete()) {
                chosen = &state.reduced_set;
            } else if (state.full && state.full_set.complete()) {
                chosen = &state.full_set;
            }
            if (chosen) {
                const std::shared_ptr<image> source = chosen->source;
                const std::shared_ptr<image> result = chosen->result;
                const bool full_pass = chosen == &state.full_set;
                const std::int64_t t0 = now_ns();
                state.host->post_event(host_event(event_render_setup, invalid_id, source, nullptr));
                render_pass(state, *source, *result);
                const std::int64_t t1 = now_ns();
                {
                    std::lock_guard lock(state.queue_mutex);
                    // The flags are checked again here, so the result goes to the set asked for
                    // now, which may differ from the one just rendered.
                    ofx_image_set& shown = state.reduced && state.reduced_set.complete() ? state.reduced_set
                                           : state.full                                  ? state.full_set
                                                                                         : *chosen;
                    std::shared_ptr<image> display = take_display(shown);
                    display->copy_from(*result);
                    auto host = state.host;
                    state.tasks.emplace_back([&state, &shown, host, source, display] {
                        ofx_post_preview_result(host, source, display);
                        give_back_display(state.queue_mutex, shown, display);
                    });
                }
                if (state.window) PostMessageA(state.window, WM_NULL, 0, 0);
                if (full_pass && !state.reduced_set.complete()) {
                    // The milliseconds of the full pass pick the reduced size: for example 240 ms
                    // on 3840 × 2160 gives factor 4, target 960, and the side halves from 3840 to
                    // 1920 to 960.
                    const ofx_reduction r = ofx_reduce_preview((t1 - t0) / 1000000, source->width, source->height);
                    if (r.share_full) {
                        // The pixels only: the display image is the full set's
                        // to hand out, and the reduced set makes its own.
                        state.reduced_set.source = state.full_set.source;
                        state.reduced_set.result = state.full_set.result;
                    } else {
                        ofx_build_preview_images(state.source, state.reduced_set, r.longest_side);
                    }
                }
            }
            {
                std::lock_guard lock(state.request_mutex);
                state.request = false;
            }
            // The loop waits while a pass runs: it may hand over the next one now.
            if (state.window) PostMessageA(state.window, WM_NULL, 0, 0);
        }
    } catch (const std::exception& e) {
        // The worker's end must not take the host down: the editor goes on without previews.
        ofx_debug_line("Exception: {0}", e.what());
    } catch (...) {
        ofx_debug_line("Exception in the preview worker");
    }
}

void ofx_run_ui_tasks(std::mutex& queue_mutex, ofx_task_queue& tasks)
{
    // Tasks are swapped out under the lock and run after it is released, since each task's
    // give-back locks queue_mutex itself.
    ofx_task_queue taken;
    {
        std::lock_guard lock(queue_mutex);
        taken.swap(tasks);
    }
    while (!taken.empty()) {
        auto task = std::move(taken.front());
        taken.pop_front();
        task();
    }
}

void ofx_post_preview_result(const std::shared_ptr<ihost_v1>& host, const std::shared_ptr<image>& source,
                             const std::shared_ptr<image>& display)
{
    // The render event carries the source and display images; setdown closes the setup the worker
    // posted before the pass.
    ofx_debug_line("even render.");
    host->post_event(host_event(event_render, invalid_id, source, display));
    host->post_event(host_event(event_render_setdown, invalid_id));
}

}  // namespace zt1
