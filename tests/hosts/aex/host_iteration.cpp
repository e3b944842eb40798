/*
 * Runs the effect's per-pixel callback over a rectangle of the destination world for iterate and
 * iterate16; both go into one template, run, which differs only in pixel type. run checks its
 * arguments and the destination's depth, then clips the area. It reads each source pixel,
 * converted to the iteration's depth, and passes it with the destination pixel to the callback,
 * either on the calling thread or on several threads that split the rows. Every call, a rejected
 * one included, ends in finish, which logs it and appends an iterate_call record under the mutex;
 * pixels_ counts callback calls across threads.
 */
#include "tests/hosts/aex/host_iteration.h"

#include <algorithm>
#include <thread>
#include <type_traits>

#include <fmt/format.h>

#include "platform/aesdk/ae_constants.h"
#include "tests/hosts/aex/call_log.h"
#include "tests/hosts/aex/fake_aex_host.h"

namespace zt1::fake_aex {

namespace {

template <class Pixel>
Pixel* pixel_at(PF_EffectWorld* w, A_long x, A_long y)
{
    // rowbytes is a byte stride, so the row offset is applied to a char pointer before stepping x
    // whole pixels.
    return reinterpret_cast<Pixel*>(static_cast<char*>(w->data) + std::ptrdiff_t(y) * w->rowbytes) + x;
}

// The source pixel at (x, y) in the iteration's depth; transparent black
// outside the source, as a host pads a smaller layer.
template <class Pixel>
Pixel source_pixel(PF_EffectWorld* src, pixel_depth src_depth, A_long x, A_long y)
{
    // Only the right and bottom edges are tested; negative coordinates do not arrive here because
    // run clips the area to start at 0.
    if (x >= src->width || y >= src->height || !src->data) return Pixel{};
    if constexpr (std::is_same_v<Pixel, PF_Pixel>) {
        if (src_depth == pixel_depth::bits16) return to_pixel8(*pixel_at<PF_Pixel16>(src, x, y));
        return *pixel_at<PF_Pixel>(src, x, y);
    } else {
        if (src_depth == pixel_depth::bits8) return to_pixel16(*pixel_at<PF_Pixel>(src, x, y));
        return *pixel_at<PF_Pixel16>(src, x, y);
    }
}

}  // namespace

template <class Pixel, class Fn>
PF_Err host_iteration::run(int bits, PF_InData* in_data, A_long progress_base, A_long progress_final,
                           PF_EffectWorld* src, const PF_Rect* area, void* refcon, Fn pix_fn, PF_EffectWorld* dst)
{
    // Sizes are filled in below only for worlds that were given, so a rejected call with a null
    // world records zeros.
    iterate_call call{bits, progress_base, progress_final, area == nullptr, refcon};
    if (src) call.src_width = src->width, call.src_height = src->height;
    if (dst) call.dst_width = dst->width, call.dst_height = dst->height;
    // Each return goes through finish, so calls() sees every attempt with its result.
    auto finish = [&](PF_Err err) {
        call.result = err;
        log_.add(bits == 8 ? "iterate" : "iterate16",
                 fmt::format("progress {}..{} {} -> {}", progress_base, progress_final, area ? "area" : "whole", err));
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
        return err;
    };
    if (!in_data || !src || !dst || !pix_fn || !dst->data) {
        log_.violation("iteration without in_data, source, destination or pixel function");
        return finish(PF_Err_BAD_CALLBACK_PARAM);
    }
    fake_aex_host& host = fake_aex_host::current();
    const pixel_depth src_depth = host.worlds().depth_of(*src);
    const pixel_depth dst_depth = host.worlds().depth_of(*dst);
    // iterate must write an 8-bit world and iterate16 a 16-bit one; the source may be either
    // depth.
    if (dst_depth != (bits == 8 ? pixel_depth::bits8 : pixel_depth::bits16)) {
        log_.violation(fmt::format("iterate{} into a world of another depth", bits == 8 ? "" : "16"));
        return finish(PF_Err_BAD_CALLBACK_PARAM);
    }
    // An injected failure returns before any pixel, without a violation, and keeps applying until
    // fail_with(0).
    if (fail_with_) return finish(fail_with_);

    PF_Rect r{0, 0, dst->width, dst->height};
    // Example: area {-2, -1, 10, 10} on a 4x3 destination clips to {0, 0, 4, 3}. If the clipped
    // area is empty, the loops make no call.
    if (area) {
        r.left = std::max(area->left, A_long(0));
        r.top = std::max(area->top, A_long(0));
        r.right = std::min(area->right, dst->width);
        r.bottom = std::min(area->bottom, dst->height);
    }
    const bool same_world = src->data == dst->data;
    std::atomic<PF_Err> result{PF_Err_NONE};
    std::atomic<int> rows_done{0};
    // Handles rows top + first, then every step-th row after it; with 3 threads over rows 0 to 4,
    // thread 0 takes rows 0 and 3, thread 1 takes 1 and 4, and thread 2 takes 2.
    auto do_rows = [&](A_long first, A_long step) {
        for (A_long y = r.top + first; y < r.bottom; y += step) {
            // Once any thread stores an error or a cancel, the other threads stop at their next
            // row.
            if (result.load() != PF_Err_NONE) return;
            // rows_done counts rows started across all threads. With cancel_after_rows(2), two
            // rows run and the third cancels; with 0, no row runs.
            if (cancel_after_rows_ >= 0 && rows_done.fetch_add(1) >= cancel_after_rows_) {
                result = PF_Interrupt_CANCEL;
                return;
            }
            for (A_long x = r.left; x < r.right; ++x) {
                Pixel in = source_pixel<Pixel>(src, src_depth, x, y);
                Pixel* out = pixel_at<Pixel>(dst, x, y);
                // In place the effect sees the same pixel as input and output.
                Pixel* in_ptr = same_world ? out : &in;
                const PF_Err err = pix_fn(refcon, x, y, in_ptr, out);
                // Counted even when this call fails.
                ++pixels_;
                if (err != PF_Err_NONE) {
                    result = err;
                    return;
                }
            }
        }
    };
    // set_threads keeps threads_ at 1 or more, and 1 runs on the calling thread with no pool.
    if (threads_ == 1) {
        do_rows(0, 1);
    } else {
        std::vector<std::thread> pool;
        for (int t = 0; t < threads_; ++t) pool.emplace_back(do_rows, A_long(t), A_long(threads_));
        for (auto& t : pool) t.join();
    }
    return finish(result.load());
}

PF_Err host_iteration::iterate8(PF_InData* in_data, A_long progress_base, A_long progress_final, PF_EffectWorld* src,
                                const PF_Rect* area, void* refcon, PF_IteratePixel8Func pix_fn, PF_EffectWorld* dst)
{
    return run<PF_Pixel>(8, in_data, progress_base, progress_final, src, area, refcon, pix_fn, dst);
}

PF_Err host_iteration::iterate16(PF_InData* in_data, A_long progress_base, A_long progress_final, PF_EffectWorld* src,
                                 const PF_Rect* area, void* refcon, PF_IteratePixel16Func pix_fn, PF_EffectWorld* dst)
{
    return run<PF_Pixel16>(16, in_data, progress_base, progress_final, src, area, refcon, pix_fn, dst);
}

std::vector<iterate_call> host_iteration::calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

}  // namespace zt1::fake_aex
