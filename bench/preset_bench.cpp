// Writing and reading a preset of the product component: its 4,325,877-byte
// state and its 32-edge LUT, about 15 MB of text.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "effect/create_ccomponent.h"
#include "effect/preset_manager.h"
#include "effect/preset_text.h"
#include "framework/chost_v1.h"

using namespace zt1;

namespace {

// The product component with a table rebuilt away from identity.
struct bench_rig {
    // Declared first, because host and presets below are built from it and members initialise in
    // declaration order.
    std::shared_ptr<lumivex> component{create_ccomponent()};
    // The host holds the component only through a weak pointer, so the rig's shared pointer is
    // what keeps the component alive.
    std::shared_ptr<chost_v1> host = std::make_shared<chost_v1>(std::weak_ptr<icomponent_v1>(component));
    preset_manager presets{component};
    bench_rig()
    {
        component->attach_host(host);
        // Moves angle, strength and hue off their defaults. The render set-up posted below then
        // makes the component rebuild its table from these values before any benchmark reads it.
        const std::pair<const char*, float> values[] = {
            {lumivex::angle_name, 123.0f}, {lumivex::strength_name, 80.0f}, {lumivex::hue_name, 40.0f}};
        for (const auto& [name, value] : values) {
            auto p = component->get_parameter_by_name(name);
            parameter_descriptor d = p->get_descriptor();
            d.value.f = value;
            p->set_descriptor(d, false);
        }
        host->post_event(host_event(event_render_setup, invalid_id));
    }
};

bench_rig& rig()
{
    // Built once, on the first call from inside a benchmark, which comes after main has pointed
    // APPDATA at the temporary folder. Every benchmark then shares this component and preset
    // folder.
    static bench_rig r;
    return r;
}

void BM_BuildPresetText(benchmark::State& state)
{
    std::string text;
    for (auto _ : state) {
        build_preset_text(*rig().component, text);
        benchmark::DoNotOptimize(text.data());
    }
    // Uses the size of the last text built, taken to be the same on every iteration. text_mb
    // reports that size in millions of bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["text_mb"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_BuildPresetText)->Unit(benchmark::kMillisecond);

void BM_SavePreset(benchmark::State& state)
{
    for (auto _ : state) {
        // Any status other than save_written marks the benchmark as failed instead of timing it
        // silently.
        if (rig().presets.save_preset("bench", true) != preset_manager::save_written)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SavePreset)->Unit(benchmark::kMillisecond);

void BM_CheckPreset(benchmark::State& state)
{
    // Saved once before the loop so the file exists; only the check is timed.
    rig().presets.save_preset("bench", true);
    const std::string path = rig().presets.get_presets_folder() + "/bench.json";
    std::string message;
    for (auto _ : state) benchmark::DoNotOptimize(rig().presets.check_preset(path, message));
}
BENCHMARK(BM_CheckPreset)->Unit(benchmark::kMillisecond);

void BM_LoadPreset(benchmark::State& state)
{
    rig().presets.save_preset("bench", true);
    const std::string path = rig().presets.get_presets_folder() + "/bench.json";
    for (auto _ : state) {
        if (!rig().presets.load_preset(path)) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadPreset)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Presets and the theme store go to a folder of the run's own, never the user's.
    std::string folder = (std::filesystem::temp_directory_path() / "lumivex-bench-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's writable buffer.
    if (mkdtemp(folder.data()) == nullptr) return 1;
    setenv("APPDATA", folder.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    // The error_code overload keeps a failed clean-up from throwing at exit.
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
