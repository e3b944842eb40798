// The effect's render path: the OpenFX-style pixel loop over a UHD float
// frame, the row interface over the same frame and over rows that stay in
// the caches (one thread and all cores), a plain copy, the table
// rebuild at render set-up with the built-in theme, and the product state in
// and out.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "effect/create_ccomponent.h"
#include "effect/lumivex.h"
#include "framework/chost_v1.h"
#include "framework/irow_processor_v1.h"
#include "framework/simd_level.h"

using namespace zt1;

namespace {

constexpr std::size_t frame_width = 3840, frame_height = 2160;

// Float RGBA with a little out-of-range and NaN content, as float hosts
// deliver (the "frame" argument): 0 smooth gradients (a photograph's locality), kind 1 noise
// (every pixel elsewhere in the table, the worst case for the caches).
std::vector<float> make_frame(int kind)
{
    std::vector<float> f(frame_width * frame_height * 4);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-0.02f, 1.02f);
    for (std::size_t y = 0; y < frame_height; ++y)
        for (std::size_t x = 0; x < frame_width; ++x) {
            float* p = &f[(y * frame_width + x) * 4];
            if (kind == 0) {
                const float u = float(x) / float(frame_width), v = float(y) / float(frame_height);
                p[0] = u * 1.04f - 0.02f;
                p[1] = v;
                p[2] = 0.5f + 0.5f * std::sin(6.0f * (u + v));
            } else {
                p[0] = unit(rng);
                p[1] = unit(rng);
                p[2] = unit(rng);
            }
            p[3] = 1.0f;
        }
    for (std::size_t i = 0; i < f.size(); i += 4099) f[i] = std::numeric_limits<float>::quiet_NaN();
    return f;
}

const std::vector<float>& source_frame(int kind)
{
    static const std::vector<float> frames[2] = {make_frame(0), make_frame(1)};
    return frames[kind];
}

struct effect_rig {
    std::shared_ptr<lumivex> component;
    std::shared_ptr<chost_v1> host;

    effect_rig()
    {
        component = std::shared_ptr<lumivex>(create_ccomponent());
        host = std::make_shared<chost_v1>(std::weak_ptr<icomponent_v1>(component));
        component->attach_host(host);
        set("Angle", 137.0f);
        set("Strength", 80.0f);
        set("Hue", 120.0f);
        set("Chroma", 130.0f);
        set("Luminance", 90.0f);
    }
    void set(const char* name, float v)
    {
        auto p = component->get_parameter_by_name(name);
        parameter_descriptor d = p->get_descriptor();
        d.value.f = v;
        p->set_descriptor(d, false);
    }
    void setup() { host->post_event(host_event(event_render_setup, invalid_id)); }
};

void BM_RenderLoopUHD(benchmark::State& state)
{
    effect_rig rig;
    rig.setup();
    // Called through the interface, as the adapters do.
    icomponent_v1* effect = rig.component.get();
    const std::vector<float>& src = source_frame(int(state.range(0)));
    std::vector<float> dst(src.size());
    for (auto _ : state) {
        for (std::size_t y = 0; y < frame_height; ++y) {
            const float* in = src.data() + y * frame_width * 4;
            float* out = dst.data() + y * frame_width * 4;
            for (std::size_t x = 0; x < frame_width; ++x, in += 4, out += 4) {
                const argb_color pixel{in[3], in[0], in[1], in[2]};
                argb_color mapped;
                effect->process_pixel(std::int64_t(x), std::int64_t(y), pixel, mapped);
                out[0] = mapped.r;
                out[1] = mapped.g;
                out[2] = mapped.b;
                out[3] = mapped.a;
            }
        }
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(frame_width * frame_height));
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(state.iterations()) * frame_width * frame_height / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderLoopUHD)->ArgName("frame")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same frame, already as argb colours, through the row interface: one
// call per row. Arg "avx2" 0 runs the SSE2 rows.
void BM_RowPathUHD(benchmark::State& state)
{
    const simd_level wanted = state.range(1) ? simd_level::avx2 : simd_level::sse2;
    if (!use_simd(wanted)) {
        state.SkipWithError("the processor lacks AVX2");
        return;
    }
    effect_rig rig;
    rig.setup();
    irow_processor_v1* rows = find_row_processor(*rig.component);
    const std::vector<float>& src = source_frame(int(state.range(0)));
    std::vector<argb_color> in(frame_width * frame_height), out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = {src[4 * i + 3], src[4 * i], src[4 * i + 1], src[4 * i + 2]};
    for (auto _ : state) {
        for (std::size_t y = 0; y < frame_height; ++y)
            rows->process_row(0, std::int64_t(y), {in.data() + y * frame_width, frame_width},
                              {out.data() + y * frame_width, frame_width});
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    use_simd(simd_supported(simd_level::avx2) ? simd_level::avx2 : simd_level::sse2);
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(state.iterations()) * frame_width * frame_height / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RowPathUHD)->ArgNames({"frame", "avx2"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// Two rows mapped over and over, so that input, output and table stay in each
// core's caches: the row path's arithmetic alone, about a frame's worth of
// pixels per thread, on one thread and on every core at once (the "threads"
// argument 0), each thread with a component of its own. Timed, as the
// renders are, until the last thread is done: what all cores reach here
// bounds what any render spread over them can reach on this machine.
void BM_RowPathInCache(benchmark::State& state)
{
    const unsigned threads =
        state.range(0) ? static_cast<unsigned>(state.range(0)) : std::max(1u, std::thread::hardware_concurrency());
    constexpr std::size_t count = 2 * frame_width, calls = frame_height / 2;
    struct worker {
        effect_rig rig;
        std::vector<argb_color> in, out;
    };
    const std::vector<float>& src = source_frame(0);
    std::vector<std::unique_ptr<worker>> workers;
    for (unsigned t = 0; t < threads; ++t) {
        auto w = std::make_unique<worker>();
        w->rig.setup();
        for (std::size_t i = 0; i < count; ++i)
            w->in.push_back({src[4 * i + 3], src[4 * i], src[4 * i + 1], src[4 * i + 2]});
        w->out.resize(count);
        workers.push_back(std::move(w));
    }
    const auto map = [&](worker& w) {
        irow_processor_v1* rows = find_row_processor(*w.rig.component);
        for (std::size_t c = 0; c < calls; ++c) rows->process_row(0, 0, w.in, w.out);
    };
    for (auto _ : state) {
        std::vector<std::thread> running;
        for (auto& w : workers) running.emplace_back(map, std::ref(*w));
        for (auto& t : running) t.join();
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(threads) * count * calls / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RowPathInCache)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same loop with the table's own checked lookup after a scalar clamp,
// inlined: the baseline the component's pixel path is measured against.
void BM_RenderLoopUHDCheckedLookup(benchmark::State& state)
{
    effect_rig rig;
    rig.setup();
    const lut_argb<32>& table = rig.component->get_table();
    const std::vector<float>& src = source_frame(int(state.range(0)));
    std::vector<float> dst(src.size());
    const auto clamp = [](float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; };
    for (auto _ : state) {
        for (std::size_t i = 0; i < frame_width * frame_height; ++i) {
            const float* in = src.data() + i * 4;
            float* out = dst.data() + i * 4;
            const argb_color mapped =
                table.lookup({in[3] == in[3] ? in[3] : 0.0f, clamp(in[0]), clamp(in[1]), clamp(in[2])});
            out[0] = mapped.r;
            out[1] = mapped.g;
            out[2] = mapped.b;
            out[3] = mapped.a;
        }
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(state.iterations()) * frame_width * frame_height / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderLoopUHDCheckedLookup)->ArgName("frame")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlainCopyUHD(benchmark::State& state)
{
    const std::vector<float>& src = source_frame(0);
    std::vector<float> dst(src.size());
    for (auto _ : state) {
        for (std::size_t y = 0; y < frame_height; ++y) {
            const float* in = src.data() + y * frame_width * 4;
            float* out = dst.data() + y * frame_width * 4;
            for (std::size_t x = 0; x < frame_width; ++x, in += 4, out += 4) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = in[3];
            }
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(dst.data());
    }
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(state.iterations()) * frame_width * frame_height / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainCopyUHD)->Unit(benchmark::kMillisecond);

// Every set-up sees a new angle, so every one rebuilds the table.
void BM_RenderSetupBuiltinThemeAllModifiers(benchmark::State& state)
{
    effect_rig rig;
    if (!rig.component->get_current_theme()) state.SkipWithError("no built-in theme");
    int i = 0;
    for (auto _ : state) {
        rig.set("Angle", (i++ & 1) ? 137.0f : 138.0f);
        rig.setup();
    }
}
BENCHMARK(BM_RenderSetupBuiltinThemeAllModifiers)->Unit(benchmark::kMicrosecond);

// Set-ups with nothing changed, as hosts that set up every tile send them.
void BM_RenderSetupUnchanged(benchmark::State& state)
{
    effect_rig rig;
    rig.setup();
    for (auto _ : state) rig.setup();
}
BENCHMARK(BM_RenderSetupUnchanged)->Unit(benchmark::kMicrosecond);

void BM_GetState(benchmark::State& state)
{
    effect_rig rig;
    for (auto _ : state) benchmark::DoNotOptimize(rig.component->get_state());
}
BENCHMARK(BM_GetState)->Unit(benchmark::kMicrosecond);

void BM_SetStateFromHost(benchmark::State& state)
{
    effect_rig rig;
    const std::vector<std::uint8_t> saved = rig.component->get_state();
    for (auto _ : state) benchmark::DoNotOptimize(rig.component->set_state(saved, true));
}
BENCHMARK(BM_SetStateFromHost)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // A store folder of its own, so no user themes change the numbers.
    std::string folder = (std::filesystem::temp_directory_path() / "lumivex-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) != nullptr) ::setenv("APPDATA", folder.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
