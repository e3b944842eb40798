// The row mapper against process_pixel, bit for bit: the product component
// through its row interface and with it hidden, planes of every depth and
// channel order, padded rows, rows going upwards, windows partly outside
// either plane, in place, on every runner and instruction set. Pixels
// outside what both planes cover must stay as they were.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "effect/create_ccomponent.h"
#include "effect/lumivex.h"
#include "framework/chost_v1.h"
#include "framework/row_mapper.h"
#include "framework/simd_level.h"
#include "tests/support/scoped_temp_folder.h"

namespace zt1 {
namespace {

// Layouts of the test's own, worked out without the adapters' code: RGBA
// bytes and ARGB words scaled to [0, 1], truncated on the way back.
template <class T, bool rgba>
void read_ints(const unsigned char* from, argb_color* to, std::size_t count)
{
    const float top = static_cast<float>(std::numeric_limits<T>::max());
    for (std::size_t i = 0; i < count; ++i) {
        T c[4];
        std::memcpy(c, from + i * sizeof c, sizeof c);
        float f[4];
        for (int k = 0; k < 4; ++k) f[k] = static_cast<float>(c[k]) / top;
        to[i] = rgba ? argb_color{f[3], f[0], f[1], f[2]} : argb_color{f[0], f[1], f[2], f[3]};
    }
}

template <class T, bool rgba>
void write_ints(const argb_color* from, unsigned char* to, std::size_t count)
{
    const float top = static_cast<float>(std::numeric_limits<T>::max());
    const auto step = [top](float v) { return static_cast<T>(v > 0.0f ? (v < 1.0f ? v * top : top) : 0.0f); };
    for (std::size_t i = 0; i < count; ++i) {
        const argb_color& p = from[i];
        const T c[4] = {rgba ? step(p.r) : step(p.a), rgba ? step(p.g) : step(p.r), rgba ? step(p.b) : step(p.g),
                        rgba ? step(p.a) : step(p.b)};
        std::memcpy(to + i * sizeof c, c, sizeof c);
    }
}

void read_rgba_floats(const unsigned char* from, argb_color* to, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        float c[4];
        std::memcpy(c, from + 16 * i, sizeof c);
        to[i] = {c[3], c[0], c[1], c[2]};
    }
}

void write_rgba_floats(const argb_color* from, unsigned char* to, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const float c[4] = {from[i].r, from[i].g, from[i].b, from[i].a};
        std::memcpy(to + 16 * i, c, sizeof c);
    }
}

const pixel_codec rgba8{4, read_ints<std::uint8_t, true>, write_ints<std::uint8_t, true>};
const pixel_codec argb16{8, read_ints<std::uint16_t, false>, write_ints<std::uint16_t, false>};
const pixel_codec rgba_floats{16, read_rgba_floats, write_rgba_floats};

bool is_float(const pixel_codec* c) { return c == &argb_float_codec || c == &rgba_floats; }

// Bytes for a plane: floats from edges, NaN, infinities and random values,
// or random integers.
std::vector<unsigned char> pattern(std::size_t bytes, const pixel_codec* codec, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<unsigned char> out(bytes);
    if (!is_float(codec)) {
        for (auto& b : out) b = static_cast<unsigned char>(rng());
        return out;
    }
    const float hard[] = {0.0f,
                          -0.0f,
                          1.0f,
                          std::nextafter(1.0f, 2.0f),
                          std::nextafter(0.0f, -1.0f),
                          1.5f,
                          -3.0f,
                          std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          1.0f / 31.0f,
                          std::nextafter(16.0f / 31.0f, 0.0f)};
    std::uniform_real_distribution<float> wide(-0.1f, 1.1f);
    for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
        const float v = rng() % 4 == 0 ? hard[rng() % std::size(hard)] : wide(rng);
        std::memcpy(out.data() + i, &v, 4);
    }
    return out;
}

// A plane over a buffer of its own: `pad` spare bytes after each row, the
// rows going upwards in memory (negative row bytes) when asked.
struct test_plane {
    test_plane(const pixel_codec* codec, row_window bounds, std::int64_t pad, bool upwards, unsigned seed)
    {
        const std::int64_t rows = bounds.y2 - bounds.y1;
        const std::int64_t row = (bounds.x2 - bounds.x1) * static_cast<std::int64_t>(codec->pixel_bytes) + pad;
        bytes = pattern(static_cast<std::size_t>(rows * row), codec, seed);
        plane = {bytes.data(), bounds.x1, bounds.y1, bounds.x2, bounds.y2, row, codec};
        if (upwards) {
            first = (rows - 1) * row;
            plane.row_bytes = -row;
        }
    }
    // The same plane over another buffer of the same layout.
    pixel_plane over(std::vector<unsigned char>& other) const
    {
        pixel_plane p = plane;
        p.data = other.data() + first;
        return p;
    }
    std::vector<unsigned char> bytes;
    std::int64_t first = 0;  // where the pixel of (x1, y1) lies
    pixel_plane plane;
};

// The host's threads as a suite gives them: every body on a thread of its own
// while the caller waits.
class spawned_threads final : public band_threads {
public:
    unsigned count() const override { return 3; }
    void run(unsigned threads, void (*body)(void*), void* arg) const override
    {
        std::vector<std::thread> started;
        for (unsigned t = 0; t < threads; ++t) started.emplace_back(body, arg);
        for (auto& t : started) t.join();
    }
};

class pixel_path_lumivex : public lumivex {
public:
    bool query_interface(std::string name, void** out) override
    {
        if (object_id(name) == irow_processor_v1_id) {
            if (out) *out = nullptr;
            return false;
        }
        return lumivex::query_interface(std::move(name), out);
    }
};

class RowMapper : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("APPDATA", appdata.path().c_str(), 1);
        rows_component = std::shared_ptr<lumivex>(create_ccomponent());
        pixels_component = std::make_shared<pixel_path_lumivex>();
        for (const auto& c : {rows_component, pixels_component}) {
            auto host = std::make_shared<chost_v1>(std::weak_ptr<icomponent_v1>(c));
            c->attach_host(host);
            hosts.push_back(host);
            for (auto [name, value] : {std::pair{"Angle", 140.0f},
                                       {"Strength", 85.0f},
                                       {"Hue", 160.0f},
                                       {"Chroma", 40.0f},
                                       {"Luminance", 170.0f}}) {
                auto p = c->get_parameter_by_name(name);
                ASSERT_NE(p, nullptr) << name;
                parameter_descriptor d = p->get_descriptor();
                d.value.f = value;
                p->set_descriptor(d, false);
            }
            host->post_event(host_event(event_render_setup, invalid_id));
        }
        ASSERT_NE(find_row_processor(*rows_component), nullptr);
        ASSERT_EQ(find_row_processor(*pixels_component), nullptr);
    }
    void TearDown() override
    {
        use_simd(simd_supported(simd_level::avx2) ? simd_level::avx2 : simd_level::sse2);
        ::unsetenv("APPDATA");
    }

    test::scoped_temp_folder appdata;
    std::shared_ptr<lumivex> rows_component;
    std::shared_ptr<lumivex> pixels_component;
    std::vector<std::shared_ptr<chost_v1>> hosts;
};

// What the destination must hold: every covered pixel decoded, through
// process_pixel and encoded one at a time; every other byte as it was.
std::vector<unsigned char> expected_bytes(icomponent_v1& component, const test_plane& source,
                                          const std::vector<unsigned char>& source_bytes, const test_plane& target,
                                          row_window window)
{
    std::vector<unsigned char> want = target.bytes;
    std::vector<unsigned char> from = source_bytes;
    const pixel_plane in = source.over(from);
    const pixel_plane out = target.over(want);
    for (std::int64_t y = window.y1; y < window.y2; ++y)
        for (std::int64_t x = window.x1; x < window.x2; ++x) {
            if (!in.contains(x, y) || !out.contains(x, y)) continue;
            argb_color c;
            in.codec->read(in.at(x, y), &c, 1);
            argb_color r = c;
            component.process_pixel(x, y, c, r);
            out.codec->write(&r, out.at(x, y), 1);
        }
    return want;
}

// The layouts, each on every runner, component and instruction set.
struct layout {
    const char* name;
    const pixel_codec *from, *to;
    row_window source_bounds, target_bounds, window;
    std::int64_t source_pad, target_pad;
    bool source_upwards, target_upwards, in_place;
};

// clang-format off
const layout layouts[] = {
    //                                         from               to                 source            target           window             pads    upwards       in place
    {"float in place",                         &argb_float_codec, &argb_float_codec, {0, 0, 67, 5},    {0, 0, 67, 5},   {0, 0, 67, 5},     0,  0,  false, false, true},
    {"float upwards",                          &argb_float_codec, &argb_float_codec, {0, 0, 130, 4},   {0, 0, 130, 4},  {0, 0, 130, 4},    16, 0,  true,  false, false},
    {"rgba float to argb float",               &rgba_floats,      &argb_float_codec, {-3, -2, 61, 7},  {-3, -2, 61, 7}, {-3, -2, 61, 7},   0,  48, false, true,  false},
    {"bytes to words, window past both",       &rgba8,            &argb16,           {10, 20, 90, 29}, {0, 18, 75, 26}, {-5, 15, 200, 40}, 12, 8,  true,  false, false},
    {"words to bytes, window inside",          &argb16,           &rgba8,            {0, 0, 300, 6},   {0, 0, 300, 6},  {63, 1, 257, 5},   0,  4,  false, true,  false},
    {"bytes in place upwards, partial window", &rgba8,            &rgba8,            {5, 5, 140, 12},  {5, 5, 140, 12}, {6, 7, 139, 11},   20, 20, true,  true,  true},
    {"float to bytes, one pixel",              &argb_float_codec, &rgba8,            {0, 0, 1, 1},     {0, 0, 1, 1},    {0, 0, 1, 1},      0,  0,  false, false, false},
    {"window outside both",                    &argb16,           &argb16,           {0, 0, 8, 8},     {0, 0, 8, 8},    {8, 0, 20, 8},     0,  0,  false, false, false},
};
// clang-format on

// The first byte where got differs from want, named by its pixel in the
// plane's coordinates; empty when none does.
std::string first_difference(const pixel_plane& out, const std::vector<unsigned char>& got,
                             const std::vector<unsigned char>& want)
{
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (got[i] == want[i]) continue;
        const std::int64_t row = out.row_bytes < 0 ? -out.row_bytes : out.row_bytes;
        const std::int64_t stored = static_cast<std::int64_t>(i) / row;
        const std::int64_t y = out.row_bytes < 0 ? out.y2 - 1 - stored : out.y1 + stored;
        const std::int64_t x =
            out.x1 + (static_cast<std::int64_t>(i) % row) / static_cast<std::int64_t>(out.codec->pixel_bytes);
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") byte " + std::to_string(i) + " is " +
               std::to_string(int(got[i])) + ", not " + std::to_string(int(want[i]));
    }
    return {};
}

TEST_F(RowMapper, MapsEveryCoveredPixelAsProcessPixelDoesAndNothingElse)
{
    spawned_threads spawned;
    const band_runner runners[] = {band_runner(one_thread(), {}), band_runner(hardware_threads(), {2, 0, 0, 1}),
                                   band_runner(spawned, {0, 64, 2, 0})};
    const char* runner_names[] = {"one thread", "hardware threads", "spawned threads"};
    for (simd_level level : {simd_level::sse2, simd_level::avx2}) {
        if (!use_simd(level)) continue;
        for (std::size_t k = 0; k < std::size(layouts); ++k) {
            const layout& l = layouts[k];
            test_plane source(l.from, l.source_bounds, l.source_pad, l.source_upwards, unsigned(31 * k + 1));
            test_plane target =
                l.in_place ? source
                           : test_plane(l.to, l.target_bounds, l.target_pad, l.target_upwards, unsigned(31 * k + 2));
            for (std::size_t r = 0; r < std::size(runners); ++r)
                for (lumivex* component : {rows_component.get(), pixels_component.get()}) {
                    const std::vector<unsigned char> want =
                        expected_bytes(*component, source, source.bytes, target, l.window);
                    std::vector<unsigned char> from = source.bytes, got = target.bytes;
                    const pixel_plane in = source.over(l.in_place ? got : from);
                    const pixel_plane out = target.over(got);
                    map_rows(*component, in, out, l.window, runners[r]);
                    ASSERT_EQ(first_difference(out, got, want), "")
                        << l.name << ", " << runner_names[r] << ", "
                        << (component == rows_component.get() ? "rows" : "pixels") << ", "
                        << (level == simd_level::avx2 ? "AVX2" : "SSE2");
                }
        }
    }
}

// A band that throws stops the render and the error reaches the caller, on
// every runner: one exception, a band's own, once no band runs any more.
// Bands 0 to 9 do not throw and every later one does; a thread takes one
// band at a time, so no more than one throwing band per thread starts.
TEST_F(RowMapper, ABandsExceptionComesOutOfTheRunnerOnce)
{
    spawned_threads spawned;
    for (const band_runner& runner :
         {band_runner(one_thread(), {4, 0, 0, 1}), band_runner(hardware_threads(), {4, 0, 0, 1}),
          band_runner(spawned, {0, 1, 1, 0})}) {
        std::atomic<int> bands{0}, reports{0}, running{0}, thrown{0};
        std::mutex mutex;
        std::set<std::thread::id> threads;
        int caught = 0;
        try {
            runner.run(
                0, 400, 1000,
                [&](std::int64_t first, std::int64_t) {
                    ++running;
                    ++bands;
                    {
                        std::lock_guard lock(mutex);
                        threads.insert(std::this_thread::get_id());
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    --running;
                    if (first >= 40) throw std::runtime_error("band " + std::to_string(thrown++));
                },
                [&](std::int64_t) { ++reports; });
        } catch (const std::runtime_error& e) {
            ++caught;
            EXPECT_EQ(running.load(), 0) << "a band still ran when " << e.what() << " came out";
            const std::string what = e.what();
            ASSERT_EQ(what.rfind("band ", 0), 0u) << what;
            EXPECT_LT(std::stoi(what.substr(5)), thrown.load()) << what;
        }
        EXPECT_EQ(caught, 1);
        EXPECT_GE(thrown.load(), 1);
        EXPECT_LE(bands.load(), 10 + static_cast<int>(threads.size())) << threads.size() << " threads";
        EXPECT_LE(reports.load(), 10);
    }
}

// Every band is heard of once, in order, on the calling thread.
TEST_F(RowMapper, FinishedBandsAreReportedInOrderOnTheCallingThread)
{
    const std::thread::id caller = std::this_thread::get_id();
    for (std::int64_t rows : {1, 8, 9, 203}) {
        std::vector<std::int64_t> heard;
        std::vector<std::atomic<int>> covered(static_cast<std::size_t>(rows));
        band_runner(hardware_threads(), {8, 0, 0, 1})
            .run(
                0, rows, 4096,
                [&](std::int64_t first, std::int64_t end) {
                    for (std::int64_t y = first; y < end; ++y) ++covered[static_cast<std::size_t>(y)];
                },
                [&](std::int64_t k) {
                    EXPECT_EQ(std::this_thread::get_id(), caller);
                    heard.push_back(k);
                });
        ASSERT_EQ(static_cast<std::int64_t>(heard.size()), (rows + 7) / 8) << rows;
        for (std::size_t k = 0; k < heard.size(); ++k) EXPECT_EQ(heard[k], static_cast<std::int64_t>(k));
        for (const auto& c : covered) EXPECT_EQ(c.load(), 1);
    }
}

}  // namespace
}  // namespace zt1
