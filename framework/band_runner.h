#pragma once
// Rows of a render shared out in bands across threads that the caller names:
// a host's thread service, the hardware's threads or the calling thread alone.
// The one place where bands are handed out and their errors caught.
#include <cstdint>

#include "framework/function_ref.h"

namespace zt1 {

// Where the threads come from. Implementations are stateless or outlive
// every run on them, and may be used by several runs at once.
class band_threads {
public:
    // How many threads may work at once, the calling one included; at least 1.
    virtual unsigned count() const = 0;
    // Runs body(arg) on up to `threads` threads at once and returns once each
    // has returned. body throws nothing. Running it on fewer threads, or on
    // none, is allowed: the caller then does the rest itself.
    virtual void run(unsigned threads, void (*body)(void*), void* arg) const = 0;

protected:
    ~band_threads() = default;
};

const band_threads& one_thread();
// std::thread helpers beside the calling thread, up to hardware_concurrency.
const band_threads& hardware_threads();

// How rows are cut. With band_rows 0, bands are sized for bands_per_thread
// per thread and none under min_band_pixels; a fixed band_rows gets a thread
// for every min_thread_pixels pixels of the whole render.
struct band_shape {
    std::int64_t band_rows = 0;
    std::int64_t min_band_pixels = 16384;
    std::int64_t bands_per_thread = 4;
    std::int64_t min_thread_pixels = 65536;
};

class band_runner {
public:
    band_runner(const band_threads& threads, band_shape shape) : threads_(&threads), shape_(shape) {}

    // Calls render(first, end) for bands of rows that together cover
    // [y1, y2), each once, possibly several at a time, and then
    // finished(k), when given, for every band k in order on the calling
    // thread, once k and all bands before it are done. The first exception a
    // band or finished throws stops the bands not yet started and is thrown
    // again here, on the calling thread, after the others have ended.
    void run(std::int64_t y1, std::int64_t y2, std::int64_t row_pixels,
             function_ref<void(std::int64_t, std::int64_t)> render,
             function_ref<void(std::int64_t)> finished = {}) const;

    // The same cut on the calling thread alone.
    band_runner on_one_thread() const { return {one_thread(), shape_}; }

private:
    const band_threads* threads_;
    band_shape shape_;
};

}  // namespace zt1
