/*
 * Splits the rows [y1, y2) into bands that threads claim one at a time through band_queue's atomic
 * counter. run first picks the band height and thread count from band_shape. It then either calls
 * render once directly, or builds a queue, lends it to the band_threads service and works through
 * what remains on the calling thread. Only the calling thread reports finished bands, in order,
 * using per-band done flags. The first exception from render or finished is kept in the queue,
 * stops further claims, and is thrown again after every worker has returned.
 */
#include "framework/band_runner.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zt1 {
namespace {

class calling_thread final : public band_threads {
public:
    unsigned count() const override { return 1; }
    void run(unsigned, void (*body)(void*), void* arg) const override { body(arg); }
};

class hardware final : public band_threads {
public:
    // hardware_concurrency may report 0 when it cannot tell, so at least 1 is returned.
    unsigned count() const override { return std::max(1u, std::thread::hardware_concurrency()); }
    void run(unsigned threads, void (*body)(void*), void* arg) const override
    {
        std::vector<std::thread> helpers;
        try {
            // threads counts the calling thread, so threads - 1 helpers are started, e.g. 4
            // threads start 3 helpers.
            for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(body, arg);
        } catch (const std::system_error&) {
            // Fewer helpers: the bands are shared among those there are.
        } catch (const std::bad_alloc&) {}
        // The caller works before joining, so the bands still get done when no helper could be
        // started.
        body(arg);
        for (auto& h : helpers) h.join();
    }
};

struct band_queue {
    // bands is rows divided by band_rows, rounded up, e.g. 100 rows in bands of 32 gives 4 bands,
    // the last holding rows 96 to 99.
    band_queue(std::int64_t y1, std::int64_t y2, std::int64_t band_rows,
               function_ref<void(std::int64_t, std::int64_t)> render, function_ref<void(std::int64_t)> finished)
        : y1(y1)
        , y2(y2)
        , band_rows(band_rows)
        , bands((y2 - y1 + band_rows - 1) / band_rows)
        , render(render)
        , finished(finished)
    {}

    std::int64_t y1, y2, band_rows, bands;
    function_ref<void(std::int64_t, std::int64_t)> render;
    function_ref<void(std::int64_t)> finished;
    // Set per band only when finished is to hear of them in order.
    std::unique_ptr<std::atomic<bool>[]> done;
    // Captured when run builds the queue, so it names the one thread allowed to call finished.
    std::thread::id caller = std::this_thread::get_id();
    std::int64_t reported = 0;  // the calling thread's alone
    std::atomic<std::int64_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex error_mutex;
    std::exception_ptr error;

    // Setting next to bands makes every later fetch_add return at least bands, so no band starts
    // after a failure. Only the first exception is kept, under the mutex; fail is called only
    // inside catch blocks, where current_exception is set.
    void fail()
    {
        next = bands;
        failed = true;
        std::lock_guard<std::mutex> lock(error_mutex);
        if (!error) error = std::current_exception();
    }

    // A band that ends early waits here until every band before it is done. An exception from
    // finished is recorded like a band's.
    void report()
    {
        try {
            while (!failed && reported < bands && done[reported].load(std::memory_order_acquire)) finished(reported++);
        } catch (...) {
            fail();
        }
    }

    void work()
    {
        const bool reporter = finished && std::this_thread::get_id() == caller;
        // Band k covers rows from y1 + k*band_rows up to the next band's start or y2, e.g. y1 0,
        // band_rows 32, k 3, y2 100 gives [96, 100).
        for (std::int64_t k; (k = next.fetch_add(1)) < bands;) {
            try {
                render(y1 + k * band_rows, std::min(y1 + (k + 1) * band_rows, y2));
                // This release store pairs with report's acquire load, so finished sees everything
                // the band wrote. A band that threw is never marked done.
                if (done) done[k].store(true, std::memory_order_release);
            } catch (...) {
                fail();
            }
            if (reporter) report();
        }
    }
};

// Nothing may leave a helper thread but through the queue's error.
void band_body(void* queue) { static_cast<band_queue*>(queue)->work(); }

// Rounds up for positive b, e.g. ceil_div(100, 32) is 4.
std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

}  // namespace

const band_threads& one_thread()
{
    static const calling_thread threads;
    return threads;
}

const band_threads& hardware_threads()
{
    static const hardware threads;
    return threads;
}

void band_runner::run(std::int64_t y1, std::int64_t y2, std::int64_t row_pixels,
                      function_ref<void(std::int64_t, std::int64_t)> render,
                      function_ref<void(std::int64_t)> finished) const
{
    const std::int64_t rows = y2 - y1;
    // An empty or inverted range renders nothing and reports nothing.
    if (rows <= 0) return;
    const std::int64_t pixels = std::max<std::int64_t>(row_pixels, 1);
    std::int64_t band_rows = rows;
    unsigned threads = 1;
    // With a fixed band height, the thread count grows with the render's pixels. E.g. 1000 rows of
    // 1920 pixels with min_thread_pixels 65536 wants 29 threads, which is then capped by the
    // service's count and the number of bands.
    if (shape_.band_rows > 0) {
        band_rows = shape_.band_rows;
        const std::int64_t bands = ceil_div(rows, band_rows);
        const std::int64_t wanted =
            std::max<std::int64_t>(1, rows * pixels / std::max<std::int64_t>(shape_.min_thread_pixels, 1));
        if (bands > 1 && wanted > 1)
            threads = static_cast<unsigned>(std::min<std::int64_t>({threads_->count(), bands, wanted}));
    } else {
        // The thread service is asked only when the render is big enough to share.
        const std::int64_t min_rows = ceil_div(std::max<std::int64_t>(shape_.min_band_pixels, 1), pixels);
        const unsigned cpus = rows > min_rows ? threads_->count() : 1;
        if (cpus > 1) {
            // E.g. 1080 rows of 1920 pixels, 8 threads and the default shape: min_rows is
            // ceil(16384/1920) = 9, bands get max(9, ceil(1080/32)) = 34 rows, and threads is
            // min(8, 32) = 8.
            band_rows = std::max(min_rows, ceil_div(rows, cpus * std::max<std::int64_t>(shape_.bands_per_thread, 1)));
            threads = static_cast<unsigned>(std::min<std::int64_t>(cpus, ceil_div(rows, band_rows)));
        }
    }
    // One thread and no finished callback need no queue, only one render call over the whole
    // range.
    if (threads <= 1 && !finished) {
        render(y1, y2);
        return;
    }
    band_queue queue(y1, y2, band_rows, render, finished);
    if (finished) {
        // All flags start cleared, so report stops at the first band not yet done.
        queue.done.reset(new std::atomic<bool>[static_cast<std::size_t>(queue.bands)]);
        for (std::int64_t k = 0; k < queue.bands; ++k) queue.done[k] = false;
    }
    if (threads > 1) threads_->run(threads, band_body, &queue);
    // Whatever the threads left, or all of it on one thread.
    queue.work();
    // Thrown before the closing loop, so no band is reported after a failure.
    if (queue.error) std::rethrow_exception(queue.error);
    // Without an error every band has rendered, so any band not yet reported is reported here in
    // order.
    if (finished)
        while (queue.reported < queue.bands) finished(queue.reported++);
}

}  // namespace zt1
