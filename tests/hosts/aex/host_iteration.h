#pragma once
// The host's pixel iteration (PF_UtilCallbacks::iterate and ::iterate16):
// calls the effect's pixel function once per pixel of the area, optionally
// from several threads, and can cancel or fail on request.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/aesdk/pf_callbacks.h"
#include "tests/hosts/aex/pixel_world.h"

namespace zt1::fake_aex {

class call_log;

struct iterate_call {
    int bits = 8;  // 8 for iterate, 16 for iterate16
    A_long progress_base = 0;
    A_long progress_final = 0;
    bool whole_world = true;  // no area given
    void* refcon = nullptr;
    A_long src_width = 0, src_height = 0;
    A_long dst_width = 0, dst_height = 0;
    PF_Err result = 0;
};

class host_iteration {
public:
    explicit host_iteration(call_log& log) : log_(log) {}

    PF_Err iterate8(PF_InData* in_data, A_long progress_base, A_long progress_final, PF_EffectWorld* src,
                    const PF_Rect* area, void* refcon, PF_IteratePixel8Func pix_fn, PF_EffectWorld* dst);
    PF_Err iterate16(PF_InData* in_data, A_long progress_base, A_long progress_final, PF_EffectWorld* src,
                     const PF_Rect* area, void* refcon, PF_IteratePixel16Func pix_fn, PF_EffectWorld* dst);

    // Rows are shared out among `n` threads (1: the calling thread only).
    void set_threads(int n) { threads_ = n < 1 ? 1 : n; }
    // After `rows` rows the iteration stops with PF_Interrupt_CANCEL (-1: never).
    void cancel_after_rows(int rows) { cancel_after_rows_ = rows; }
    // The next iterations fail with `err` before any pixel (0: never).
    void fail_with(PF_Err err) { fail_with_ = err; }

    std::vector<iterate_call> calls() const;
    std::size_t pixels_called() const { return pixels_; }

private:
    template <class Pixel, class Fn>
    PF_Err run(int bits, PF_InData* in_data, A_long progress_base, A_long progress_final, PF_EffectWorld* src,
               const PF_Rect* area, void* refcon, Fn pix_fn, PF_EffectWorld* dst);

    call_log& log_;
    mutable std::mutex mutex_;
    std::vector<iterate_call> calls_;
    std::atomic<std::size_t> pixels_{0};
    int threads_ = 1;
    int cancel_after_rows_ = -1;
    PF_Err fail_with_ = 0;
};

}  // namespace zt1::fake_aex
