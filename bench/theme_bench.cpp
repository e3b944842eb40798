// Table rebuild at render set-up and the per-pixel lookup over a UHD frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "theme/lumivex_theme_v1.h"

using namespace zt1;

namespace {

std::shared_ptr<lut_argb<32>> random_table(std::uint32_t seed)
{
    // Every entry is overwritten below with opaque random colours, so the identity start never
    // shows, and the same seed always gives the same table.
    auto t = std::make_shared<lut_argb<32>>(lut_init_identity);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (std::size_t i = 0; i < t->size(); ++i) (*t)[i] = {1.0f, unit(rng), unit(rng), unit(rng)};
    return t;
}

lumivex_theme_v1 seven_anchor_theme()
{
    lumivex_theme_v1 theme("bench", 2, 1);
    const float angles[] = {0, 55, 110, 165, 200, 260, 312};
    std::uint32_t seed = 1;
    // Seeds 1 to 7 for the anchors and 99 for post-processing make the theme identical on every
    // run.
    for (float a : angles) theme.add_anchor_lut(random_table(seed++), a);
    theme.set_post_processing_lut(random_table(99));
    return theme;
}

void BM_ApplyThemeSevenAnchorsAllModifiers(benchmark::State& state)
{
    const lumivex_theme_v1 theme = seven_anchor_theme();
    lut_argb<32> table(lut_init_identity);
    for (auto _ : state) {
        // Reset on each iteration so every apply starts from identity, not from the previous
        // result.
        table.reset_to_identity();
        // The angle is 230 degrees, and each of the four trailing factors is away from 1.
        theme.apply_theme(table, 360.0f - 130.0f, 0.8f, 1.2f, 0.9f, 1.1f);
        benchmark::DoNotOptimize(table[12345]);
    }
}
BENCHMARK(BM_ApplyThemeSevenAnchorsAllModifiers)->Unit(benchmark::kMillisecond);

void BM_LookupUhdFrame(benchmark::State& state)
{
    constexpr std::size_t width = 3840, height = 2160;
    lut_argb<32> table(lut_init_identity);
    seven_anchor_theme().apply_theme(table, 200.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    // Arg 0: noise, every pixel far from the last (worst case for the cache);
    // arg 1: a smooth picture-like gradient.
    std::vector<argb_color> frame(width * height);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The frame is filled once, outside the timed loop. u and v run from 0 to 1 inclusive: x =
    // 3839 gives u = 1.
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const float u = float(x) / float(width - 1), v = float(y) / float(height - 1);
            frame[y * width + x] = state.range(0) == 0 ? argb_color{1.0f, unit(rng), unit(rng), unit(rng)}
                                                       : argb_color{1.0f, u, v, (u + v) * 0.5f};
        }
    std::vector<argb_color> out(frame.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < frame.size(); ++i) out[i] = table.lookup(frame[i]);
        // Forces the writes to out to happen, so the lookups cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(frame.size()));
    // This is an iteration-invariant rate: 8.2944 Mpixel per iteration, times iterations, over
    // elapsed time.
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(frame.size()) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LookupUhdFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
