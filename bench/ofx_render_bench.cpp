// 3840 x 2160 renders through the OpenFX host: Lumivex.ofx on one
// thread at each depth, the same component through process_pixel (a bundle
// that hides its row interface), one instance on all cores through the host's
// multi-thread suite, and one instance per core, beside plain copies of
// frames of the same size. The ratios the speed goals are stated in are
// printed at the end, from the best time of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tools/ofx_host/plugin_host.h"

namespace {

using namespace zt1::ofxhost;

constexpr OfxRectI frame{0, 0, 3840, 2160};
constexpr double pixels = 3840.0 * 2160.0;

unsigned cores() { return std::max(1u, std::thread::hardware_concurrency()); }

// One test host lives at a time in a process: the benchmarks that need
// another bundle or CPU count replace it.
class bench_host {
public:
    static bench_host& with(const char* bundle, unsigned cpu_count)
    {
        std::unique_ptr<bench_host>& now = current();
        if (!now || now->bundle_ != bundle || now->cpu_count_ != cpu_count) {
            now.reset();
            now.reset(new bench_host(bundle, cpu_count));
        }
        return *now;
    }
    // Before the process's own static objects go.
    static void close() { current().reset(); }

    plugin_host& host() { return *host_; }

    // The n-th instance rendering a frame of that depth, made on first use.
    effect& instance(int bits, unsigned n = 0)
    {
        auto& made = instances_[bits];
        while (made.size() <= n) made.push_back(&new_instance(bits));
        return *made[n];
    }

private:
    static std::unique_ptr<bench_host>& current()
    {
        static std::unique_ptr<bench_host> host;
        return host;
    }

    bench_host(const char* bundle, unsigned cpu_count) : bundle_(bundle), cpu_count_(cpu_count)
    {
        host_config config;
        config.cpu_count = cpu_count;
        host_ = std::make_unique<plugin_host>(config);
        if (host_->load(bundle) != kOfxStatOK || host_->describe() != kOfxStatOK ||
            host_->describe_in_context() != kOfxStatOK)
            throw load_error("the bundle does not load");
    }

    effect& new_instance(int bits)
    {
        effect& e = host_->new_instance();
        const double top = bits == 8 ? 255.0 : bits == 16 ? 65535.0 : 1.0;
        auto source = std::make_shared<image_buffer>(frame, bits);
        for (int y = frame.y1; y < frame.y2; ++y)
            for (int x = frame.x1; x < frame.x2; ++x) {
                image_buffer::rgba v{x / 3840.0, y / 2160.0, ((x + y) % 256) / 255.0, 1.0};
                if (bits != 32)
                    for (auto& c : v) c = static_cast<double>(static_cast<long>(c * top + 0.5));
                source->set_pixel(x, y, v);
            }
        e.clip_at("Source").attach(source);
        e.clip_at("Output").attach(std::make_shared<image_buffer>(frame, bits));
        for (const char* name : {"Strength", "Angle"})
            if (parameter* p = e.params().find(name)) p->set_reals({80.0});
        host_->create_instance(e);
        return e;
    }

    std::string bundle_;
    unsigned cpu_count_;
    std::unique_ptr<plugin_host> host_;
    std::map<int, std::vector<effect*>> instances_;
};

void render_frames(benchmark::State& state, bench_host& rig, int bits)
{
    effect& e = rig.instance(bits);
    for (auto _ : state)
        if (rig.host().render(e, 0.0, frame) != kOfxStatOK) state.SkipWithError("render failed");
    state.counters["Mpixel/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RowPathOneThread(benchmark::State& state)
{
    render_frames(state, bench_host::with(LUMIVEX_BENCH_BUNDLE, 1), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RowPathOneThread)->ArgName("bits")->Arg(32)->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each core renders an instance of its own, all at the same time.
void BM_RowPathOneInstancePerCore(benchmark::State& state)
{
    bench_host& rig = bench_host::with(LUMIVEX_BENCH_BUNDLE, 1);
    const int bits = static_cast<int>(state.range(0));
    const unsigned n = cores();
    for (unsigned i = 0; i < n; ++i) rig.instance(bits, i);
    for (auto _ : state) {
        std::vector<std::thread> threads;
        std::vector<OfxStatus> statuses(n, kOfxStatOK);
        for (unsigned i = 0; i < n; ++i)
            threads.emplace_back([&, i] { statuses[i] = rig.host().render(rig.instance(bits, i), 0.0, frame); });
        for (auto& t : threads) t.join();
        for (OfxStatus s : statuses)
            if (s != kOfxStatOK) state.SkipWithError("render failed");
    }
    state.counters["cores"] = n;
    state.counters["Mpixel/s"] = benchmark::Counter(pixels * n / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RowPathOneInstancePerCore)->ArgName("bits")->Arg(32)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PixelPathOneThread(benchmark::State& state)
{
    render_frames(state, bench_host::with(LUMIVEX_BENCH_PIXEL_PATH_BUNDLE, 1), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PixelPathOneThread)->ArgName("bits")->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

// One instance; the plug-in shares its rows out through the multi-thread suite.
void BM_RowPathAllCoresOneInstance(benchmark::State& state)
{
    render_frames(state, bench_host::with(LUMIVEX_BENCH_BUNDLE, cores()), static_cast<int>(state.range(0)));
    state.counters["cores"] = cores();
}
BENCHMARK(BM_RowPathAllCoresOneInstance)
    ->ArgName("bits")
    ->Arg(32)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A plain copy of a frame of that depth, row by row, on one thread, on all
// cores in bands of one frame, or on all cores one frame each (the "mode"
// argument 0, 1, 2): how fast the memory lets a render go at best.
void BM_PlainCopy(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0) / 2);  // 4 components
    const int mode = static_cast<int>(state.range(1));
    const unsigned threads = mode == 0 ? 1 : cores(), frames = mode == 2 ? cores() : 1;
    const std::size_t width = 3840, height = 2160, row = width * bytes;
    std::vector<std::vector<unsigned char>> from(frames, std::vector<unsigned char>(row * height, 1)),
        to(frames, std::vector<unsigned char>(row * height));
    const auto copy = [&](unsigned t) {
        const std::size_t frame = frames > 1 ? t : 0;
        const std::size_t first = frames > 1 ? 0 : height * t / threads,
                          end = frames > 1 ? height : height * (t + 1) / threads;
        for (std::size_t y = first; y < end; ++y) std::memcpy(&to[frame][y * row], &from[frame][y * row], row);
    };
    for (auto _ : state) {
        if (threads == 1) {
            copy(0);
        } else {
            std::vector<std::thread> running;
            for (unsigned t = 0; t < threads; ++t) running.emplace_back(copy, t);
            for (auto& t : running) t.join();
        }
        benchmark::ClobberMemory();
    }
    state.counters["Mpixel/s"] =
        benchmark::Counter(pixels * frames / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlainCopy)
    ->ArgNames({"bits", "mode"})
    ->ArgsProduct({{32, 8}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The console report, then the goals' ratios from each benchmark's best time
// (the best repetition, or the median when only aggregates are reported).
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Each repetition's time, or only the medians when just the aggregates are reported.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const double seconds = run.GetAdjustedRealTime() / 1e3;  // milliseconds
            auto [at, fresh] = best_.try_emplace(run.run_name.function_name + run.run_name.args, seconds);
            if (!fresh) at->second = std::min(at->second, seconds);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto rate = [&](const std::string& name, double frames = 1.0) {
            const auto at = best_.find(name);
            return at == best_.end() ? 0.0 : pixels * frames / at->second / 1e6;
        };
        const double row = rate("BM_RowPathOneThreadbits:32"), pixel = rate("BM_PixelPathOneThreadbits:32");
        const double n = cores();
        std::printf("\nBest times as Mpixel/s, and the goals' ratios:\n");
        std::printf("  row path, float, one thread       %8.1f\n", row);
        std::printf("  process_pixel path, float         %8.1f   row / pixel   %.2f (goal >= 3)\n", pixel,
                    pixel > 0 ? row / pixel : 0.0);
        for (const char* bits : {"16", "8"}) {
            const double r = rate(std::string("BM_RowPathOneThreadbits:") + bits);
            std::printf("  row path, %2s bits, one thread     %8.1f   / float       %.2f (goal >= 1)\n", bits, r,
                        row > 0 ? r / row : 0.0);
        }
        // Float frames on all cores meet the memory's bandwidth first; 8-bit
        // ones move a quarter of the bytes.
        for (const char* bits : {"32", "8"}) {
            const std::string arg = std::string("bits:") + bits;
            const double one = rate("BM_RowPathOneThread" + arg);
            const double all = rate("BM_RowPathAllCoresOneInstance" + arg);
            const double per = rate("BM_RowPathOneInstancePerCore" + arg, n);
            std::printf("  %2s bits, one instance on %2.0f cores %8.1f   / (cores x one thread) %.2f (goal >= 0.8)\n",
                        bits, n, all, one > 0 ? all / (n * one) : 0.0);
            std::printf("  %2s bits, one instance per core    %8.1f   / (cores x one thread) %.2f (goal >= 0.8)\n",
                        bits, per, one > 0 ? per / (n * one) : 0.0);
            // The same traffic as a plain copy: the render's share of what the memory allows.
            const double copy_one = rate("BM_PlainCopy" + arg + "/mode:0");
            const double copy_all = rate("BM_PlainCopy" + arg + "/mode:1");
            const double copy_per = rate("BM_PlainCopy" + arg + "/mode:2", n);
            if (copy_one > 0)
                std::printf(
                    "  %2s bits, plain copy: one thread %8.1f, one frame on all cores %8.1f (render / copy %.2f), "
                    "one frame per core %8.1f (render / copy %.2f)\n",
                    bits, copy_one, copy_all, copy_all > 0 ? all / copy_all : 0.0, copy_per,
                    copy_per > 0 ? per / copy_per : 0.0);
        }
    }

private:
    std::map<std::string, double> best_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench_host::close();
    benchmark::Shutdown();
    return 0;
}
