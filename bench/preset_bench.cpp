// Writing and reading a preset of product size: the 4,325,877-byte state and
// a 32-edge LUT, about 17 MB of text.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "effect/lut_exporter.h"
#include "effect/preset_manager.h"
#include "effect/preset_text.h"
#include "framework/ccomponent_v1.h"
#include "framework/chost_v1.h"
#include "framework/cparameter_continuous_v1.h"
#include "theme/lut_argb_dynamic.h"

using namespace zt1;

namespace {

constexpr std::size_t product_state_size = 4325877;

// Six parameters like the product's, its state size filled with float-like bytes, a random 32-edge table.
class product_size_component : public ccomponent_v1, public lut_exporter {
public:
    product_size_component() : table(32)
    {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (auto& p : table.points) p = {1.0f, unit(rng), unit(rng), unit(rng)};
        extra.resize(product_state_size);
        for (std::size_t i = 0; i < extra.size(); i += 4) {
            const float f = unit(rng);
            std::memcpy(&extra[i], &f, std::min<std::size_t>(4, extra.size() - i));
        }
    }
    bool query_interface(std::string name, void** out) override
    {
        if (object_id(name) == lut_exporter_id && out != nullptr) {
            *out = static_cast<lut_exporter*>(this);
            return true;
        }
        return ccomponent_v1::query_interface(std::move(name), out);
    }
    void create_parameters() override
    {
        const char* names[] = {"Angle", "Strength", "Hue", "Chroma", "Luminance", "Extra"};
        for (const char* n : names)
            parameters.push_back(std::make_shared<cparameter_continuous_v1>(weak_from_this(), n, 0.0f, 200.0f, 100.0f));
    }
    std::vector<std::uint8_t> get_state() override
    {
        std::vector<std::uint8_t> state = ccomponent_v1::get_state();
        std::copy(extra.begin() + static_cast<std::ptrdiff_t>(state.size()), extra.end(), std::back_inserter(state));
        return state;
    }
    bool get_lut(lut_argb_dynamic* target) override
    {
        if (target == nullptr) return false;
        *target = table;
        return true;
    }

private:
    lut_argb_dynamic table;
    std::vector<std::uint8_t> extra;
};

struct bench_rig {
    std::shared_ptr<product_size_component> component = std::make_shared<product_size_component>();
    std::shared_ptr<chost_v1> host = std::make_shared<chost_v1>(component);
    preset_manager presets{component};
    bench_rig() { component->attach_host(host); }
};

bench_rig& rig()
{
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
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["text_mb"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_BuildPresetText)->Unit(benchmark::kMillisecond);

void BM_SavePreset(benchmark::State& state)
{
    for (auto _ : state) {
        if (rig().presets.save_preset("bench", true) != preset_manager::save_written) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SavePreset)->Unit(benchmark::kMillisecond);

void BM_CheckPreset(benchmark::State& state)
{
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
    // Presets go to a folder of the run's own, never the user's.
    std::string folder = (std::filesystem::temp_directory_path() / "lumivex-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return 1;
    setenv("APPDATA", folder.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
