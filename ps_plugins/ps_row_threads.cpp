/*
 * Splits the rows into blocks that threads claim from a shared atomic counter, while the calling
 * thread both renders and reports finished blocks in order. A done flag per block lets the caller
 * report only the unbroken run of finished blocks from the start. The first exception stops
 * further claims and is rethrown after every helper has joined.
 */
#include "ps_plugins/ps_row_threads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zt1 {
namespace {

// Below this many pixels per thread a thread costs more than it saves.
constexpr std::size_t min_thread_pixels = 65536;

}  // namespace

void ps_render_rows(std::size_t rows, std::size_t block_rows, std::size_t row_pixels,
                    const std::function<void(std::size_t, std::size_t)>& render,
                    const std::function<void(std::size_t)>& finished)
{
    if (rows == 0 || block_rows == 0) return;
    // Example: 1000 rows in blocks of 64 give 16 blocks, the last of 40 rows.
    const std::size_t blocks = (rows + block_rows - 1) / block_rows;
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    // Example: a 2000 x 1500 image is 3,000,000 pixels, 3,000,000 / 65536 = 45, so the count is
    // the least of the hardware threads, the blocks and 45; an image under 131072 pixels gets one
    // thread.
    const std::size_t threads =
        std::min({hardware, blocks, std::max<std::size_t>(1, rows * row_pixels / min_thread_pixels)});

    std::atomic<std::size_t> next{0};
    const std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[blocks]);
    for (std::size_t k = 0; k < blocks; ++k) done[k] = false;
    std::atomic<bool> failed{false};
    std::mutex error_mutex;
    std::exception_ptr error;
    const auto work = [&](bool report) {
        std::size_t reported = 0;
        // fetch_add hands each block index to exactly one thread; the first index at or past
        // blocks ends that thread's loop.
        for (std::size_t k; (k = next.fetch_add(1)) < blocks;) {
            try {
                render(k * block_rows, std::min((k + 1) * block_rows, rows));
                done[k].store(true, std::memory_order_release);
            } catch (...) {
                // Setting next to blocks stops every thread from claiming new blocks, while blocks
                // already running finish.
                next = blocks;
                failed = true;
                std::lock_guard<std::mutex> lock(error_mutex);
                if (!error) error = std::current_exception();
            }
            // Only the calling thread reports, and only while nothing has failed, advancing over
            // the run of done blocks that starts at the first unreported one.
            if (report && !failed)
                while (reported < blocks && done[reported].load(std::memory_order_acquire)) finished(reported++);
        }
        return reported;
    };

    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work, false);
    std::size_t reported = 0;
    try {
        reported = work(true);
    } catch (...) {
        // A report that throws: the helpers are stopped and waited for first.
        next = blocks;
        for (auto& h : helpers) h.join();
        throw;
    }
    for (auto& h : helpers) h.join();
    if (error) std::rethrow_exception(error);
    while (reported < blocks) finished(reported++);
}

}  // namespace zt1
