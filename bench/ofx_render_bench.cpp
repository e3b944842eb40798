// 3840 x 2160 float renders through the OpenFX host: one instance on one
// thread, and one instance per core rendering at the same time.
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>
#include <vector>

#include "tools/ofx_host/plugin_host.h"

namespace {

using namespace zt1::ofxhost;

constexpr OfxRectI frame{0, 0, 3840, 2160};
constexpr double pixels = 3840.0 * 2160.0;

plugin_host& loaded_host() {
  static plugin_host* host = [] {
    auto* h = new plugin_host();
    if (h->load(LUMIVEX_BENCH_BUNDLE) != kOfxStatOK || h->describe() != kOfxStatOK ||
        h->describe_in_context() != kOfxStatOK)
      throw load_error("the bundle does not load");
    return h;
  }();
  return *host;
}

effect& new_instance() {
  plugin_host& host = loaded_host();
  effect& e = host.new_instance();
  auto source = std::make_shared<image_buffer>(frame, 32);
  for (int y = frame.y1; y < frame.y2; ++y)
    for (int x = frame.x1; x < frame.x2; ++x)
      source->set_pixel(x, y, {x / 3840.0, y / 2160.0, ((x + y) % 256) / 255.0, 1.0});
  e.clip_at("Source").attach(source);
  e.clip_at("Output").attach(std::make_shared<image_buffer>(frame, 32));
  for (const char* name : {"Strength", "Angle"})
    if (parameter* p = e.params().find(name)) p->set_reals({80.0});
  host.create_instance(e);
  return e;
}

void BM_RenderOneInstanceOnOneThread(benchmark::State& state) {
  static effect& e = new_instance();
  for (auto _ : state) {
    if (loaded_host().render(e, 0.0, frame) != kOfxStatOK) state.SkipWithError("render failed");
  }
  state.counters["pixels/s"] = benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RenderOneInstanceOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderOneInstancePerCore(benchmark::State& state) {
  static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  static std::vector<effect*> instances = [] {
    std::vector<effect*> made;
    for (unsigned i = 0; i < cores; ++i) made.push_back(&new_instance());
    return made;
  }();
  for (auto _ : state) {
    std::vector<std::thread> threads;
    std::vector<OfxStatus> statuses(cores, kOfxStatOK);
    for (unsigned i = 0; i < cores; ++i)
      threads.emplace_back([i, &statuses] { statuses[i] = loaded_host().render(*instances[i], 0.0, frame); });
    for (auto& t : threads) t.join();
    for (OfxStatus s : statuses)
      if (s != kOfxStatOK) state.SkipWithError("render failed");
  }
  state.counters["cores"] = cores;
  state.counters["pixels/s"] = benchmark::Counter(pixels * cores, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RenderOneInstancePerCore)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
