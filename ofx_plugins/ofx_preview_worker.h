#pragma once
// The editor's preview worker: renders the preview through the component on
// its own thread whenever the window loop asks, and hands each result to the
// window thread as a task.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/icomponent_v1.h"
#include "framework/image.h"
#include "platform/ofx/ofx_core.h"
#include "platform/win32/window_handle.h"

namespace zt1 {

// The render's source pixels: (x1, y1) at data, rows row_bytes apart (negative
// when the top row comes first).
struct ofx_preview_source {
    unsigned char* data = nullptr;
    OfxRectI bounds{0, 0, 0, 0};
    std::int64_t row_bytes = 0;
    image_format format = image_format_none;
};

// The worker's images of one preview size. The display image belongs to one
// thread at a time, handed over under the state's queue mutex: the set keeps
// it until a pass copies its result in and hands it to the task that shows
// it, and that task gives it back when the window thread is done with it. A
// pass that finds it still handed out shows its result in a new one.
struct ofx_image_set {
    std::shared_ptr<image> source, result, display;
    bool complete() const { return source && result; }
};

using ofx_task_queue = std::deque<std::function<void()>>;

// What the window loop and the worker share for one editor run.
struct ofx_preview_state {
    std::atomic<bool> request{false};
    std::atomic<bool> full{false};
    std::atomic<bool> reduced{false};
    std::atomic<bool> stop{false};
    std::mutex request_mutex;
    std::condition_variable wake;

    std::mutex queue_mutex;
    ofx_task_queue tasks;

    ofx_image_set full_set;
    ofx_image_set reduced_set;

    ofx_preview_source source;
    std::shared_ptr<ihost_v1> host;
    std::shared_ptr<icomponent_v1> component;
    // Posted a WM_NULL when a task is queued, so the waiting loop wakes; may be null.
    HWND window = nullptr;

    // The loop's requests: flags set under the request mutex, then one waiter woken.
    void ask(bool full_pass, bool reduced_pass);
    void ask_stop();
};

// Starts the worker on construction; asks it to stop and joins it however
// the scope ends.
class ofx_preview_worker_thread {
public:
    explicit ofx_preview_worker_thread(ofx_preview_state& state);
    ~ofx_preview_worker_thread();
    ofx_preview_worker_thread(const ofx_preview_worker_thread&) = delete;
    ofx_preview_worker_thread& operator=(const ofx_preview_worker_thread&) = delete;

private:
    ofx_preview_state& state_;
    std::thread thread_;
};

void ofx_preview_worker(ofx_preview_state& state);
// The wrapped source downscaled into first; second and third copies of it.
void ofx_build_preview_images(const ofx_preview_source& source, ofx_image_set& set, std::size_t longest_side);
// Takes every queued task under the queue mutex and runs them after it.
void ofx_run_ui_tasks(std::mutex& queue_mutex, ofx_task_queue& tasks);
void ofx_post_preview_result(const std::shared_ptr<ihost_v1>& host, const std::shared_ptr<image>& source,
                             const std::shared_ptr<image>& display);

}  // namespace zt1
