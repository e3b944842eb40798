#include "ofx_plugins/ofx_render_bands.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

#include "ofx_plugins/ofx_globals.h"

namespace zt1 {
namespace {

// Below this a band costs more to hand out than it saves.
constexpr std::int64_t min_band_pixels = 16384;
// Bands per thread, so that a thread slowed by other work is made up for.
constexpr std::int64_t bands_per_thread = 4;

struct band_run {
    std::int64_t end;
    std::int64_t band_rows;
    const std::function<void(std::int64_t, std::int64_t)>& render;
    std::atomic<std::int64_t> next;
    std::mutex error_mutex;
    std::exception_ptr error;

    void work()
    {
        for (;;) {
            const std::int64_t first = next.fetch_add(band_rows);
            if (first >= end) return;
            try {
                render(first, std::min(first + band_rows, end));
            } catch (...) {
                next = end;
                std::lock_guard<std::mutex> lock(error_mutex);
                if (!error) error = std::current_exception();
            }
        }
    }
};

// Nothing may leave a host thread but through band_run's error.
void band_thread(unsigned int, unsigned int, void* run)
{
    static_cast<band_run*>(run)->work();
}

unsigned int host_cpus()
{
    const OfxMultiThreadSuiteV1* suite = ofx_multithread_suite;
    if (!suite || !suite->multiThread || !suite->multiThreadNumCPUs) return 1;
    // The suite may not be entered again from one of its own threads.
    if (suite->multiThreadIsSpawnedThread && suite->multiThreadIsSpawnedThread()) return 1;
    unsigned int cpus = 0;
    if (suite->multiThreadNumCPUs(&cpus) != kOfxStatOK) return 1;
    return std::max(cpus, 1u);
}

}  // namespace

void ofx_render_in_bands(std::int64_t y1, std::int64_t y2, std::int64_t row_pixels,
                         const std::function<void(std::int64_t, std::int64_t)>& render)
{
    const std::int64_t rows = y2 - y1;
    if (rows <= 0) return;
    const std::int64_t min_rows = (min_band_pixels + std::max<std::int64_t>(row_pixels, 1) - 1) /
                                  std::max<std::int64_t>(row_pixels, 1);
    const unsigned int cpus = rows > min_rows ? host_cpus() : 1;
    if (cpus <= 1) {
        render(y1, y2);
        return;
    }
    const std::int64_t band_rows = std::max(min_rows, (rows + cpus * bands_per_thread - 1) / (cpus * bands_per_thread));
    const std::int64_t bands = (rows + band_rows - 1) / band_rows;
    if (bands <= 1) {
        render(y1, y2);
        return;
    }
    band_run run{y2, band_rows, render, {y1}, {}, {}};
    const auto threads = static_cast<unsigned int>(std::min<std::int64_t>(cpus, bands));
    // A host that cannot start its threads leaves the bands to this one.
    ofx_multithread_suite->multiThread(band_thread, threads, &run);
    run.work();
    if (run.error) std::rethrow_exception(run.error);
}

}  // namespace zt1
