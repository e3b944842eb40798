// The OpenFX render's row path against its pixel-by-pixel path, in this
// process: the product component renders every pair of depths, padded rows,
// rows stored top first and windows that miss parts of the images, through
// its row interface (on each instruction set, on one thread and in bands on a
// multi-thread suite of this test) and through process_pixel alone; every
// output byte must be the same. The pixel codec on its own is checked
// against the per-component rules, value by value, and against values
// worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "effect/lumivex.h"
#include "framework/chost_v1.h"
#include "framework/simd_level.h"
#include "ofx_plugins/ofx_globals.h"
#include "ofx_plugins/ofx_render.h"
#include "ofx_plugins/ofx_row_conversion.h"
#include "tests/support/scoped_temp_folder.h"

namespace zt1 {
namespace {

// A quiet NaN, used both as a source value and as a write input whose result must be 0.
constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();
constexpr float inf_value = std::numeric_limits<float>::infinity();

// The product with its row interface hidden: the adapter must map it pixel by pixel.
class pixels_only : public lumivex {
public:
    // Answers no to irow_processor_v1_id, clearing *out when it is given, and forwards every other
    // name. find_row_processor therefore finds nothing, and the adapter must map through
    // process_pixel.
    bool query_interface(std::string name, void** out) override
    {
        if (object_id(name) == irow_processor_v1_id) {
            if (out) *out = nullptr;
            return false;
        }
        return lumivex::query_interface(std::move(name), out);
    }
};

// The product, failing one row of the row path.
class failing_rows : public lumivex {
public:
    // Throws from inside the row path on row 300 only. In the 600-row image of the band test, that
    // row is always rendered, and the exception must come back to the caller of ofx_process_image.
    void process_row(std::int64_t x, std::int64_t y, std::span<const argb_color> in, std::span<argb_color> out) override
    {
        if (y == 300) throw std::runtime_error("row 300");
        lumivex::process_row(x, y, in, out);
    }
};

// A multi-thread suite of real threads, as a host offers it.
thread_local bool on_spawned_thread = false;
// The count num_cpus reports; tests set it to choose how many threads a render may ask for.
unsigned int suite_cpus = 4;
// Calls of multi_thread, read before and after a render to see whether the render split its work.
int multi_thread_calls = 0;

// Starts count threads, one per index, each marked as spawned, and joins them all before
// returning. An exception leaving function would end the process from a std::thread, so a failing
// band has to be carried back by the render itself.
OfxStatus multi_thread(OfxThreadFunctionV1 function, unsigned int count, void* argument)
{
    ++multi_thread_calls;
    std::vector<std::thread> threads;
    for (unsigned int i = 0; i < count; ++i)
        threads.emplace_back([=] {
            on_spawned_thread = true;
            function(i, count, argument);
        });
    for (auto& t : threads) t.join();
    return kOfxStatOK;
}
OfxStatus num_cpus(unsigned int* count)
{
    *count = suite_cpus;
    return kOfxStatOK;
}
// Reports the thread-local mark, which is set on the threads multi_thread starts, and by hand in
// one test.
int is_spawned() { return on_spawned_thread ? 1 : 0; }
// Fields follow the standard suite's order: multiThread, multiThreadNumCPUs, multiThreadIndex,
// multiThreadIsSpawnedThread, then five mutex functions. Only the three defined here are filled;
// the rest are null.
const OfxMultiThreadSuiteV1 test_suite = {multi_thread, num_cpus, nullptr, is_spawned, nullptr,
                                          nullptr,      nullptr,  nullptr, nullptr};

// Pixel memory of an image: bounds, depth, rows padded and possibly top first.
struct test_image {
    OfxRectI bounds;
    int bits;
    // Negative when rows are stored top first, so stepping by it from first_row always moves up
    // through y.
    std::int64_t row_bytes;
    std::vector<unsigned char> memory;
    // The row at bounds.y1; for a top-first image it is the last row in memory.
    unsigned char* first_row;

    // Four components of depth/8 bytes make depth/2 bytes a pixel, so a 37-pixel row is 592 bytes
    // at 32 bits and 148 at 8. Memory starts as 0xA5 so bytes never written stay recognisable. Top
    // first, with height 9 and padding 12 at 32 bits, first_row sits 8 x 604 bytes in.
    test_image(OfxRectI b, int depth, int padding, bool top_first) : bounds(b), bits(depth)
    {
        const std::int64_t packed = static_cast<std::int64_t>(b.x2 - b.x1) * (depth / 2);
        const std::int64_t height = b.y2 - b.y1;
        memory.assign(static_cast<std::size_t>((packed + padding) * height), 0xA5);
        row_bytes = top_first ? -(packed + padding) : packed + padding;
        first_row = memory.data() + (top_first ? (height - 1) * (packed + padding) : 0);
    }
    ofx_image_view view() { return {bits, bounds, first_row, row_bytes}; }
};

// Values a host may hand over: grid points, edges, just past them, NaN,
// infinities, signed zeros and noise; at 8 and 16 bits every step.
void fill(test_image& image, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    const float odd[] = {0.0f,
                         -0.0f,
                         1.0f,
                         std::nextafter(1.0f, 0.0f),
                         std::nextafter(1.0f, 2.0f),
                         -1e-7f,
                         1.5f,
                         nan_value,
                         inf_value,
                         -inf_value,
                         10.0f / 31.0f,
                         std::nextafter(0.0f, 1.0f)};
    std::uniform_real_distribution<float> wide(-0.1f, 1.1f);
    std::size_t i = 0;
    for (int y = image.bounds.y1; y < image.bounds.y2; ++y) {
        // Stepping by row_bytes from first_row walks rows in y order whatever the memory order,
        // since row_bytes is negative for top-first images.
        unsigned char* row = image.first_row + (y - image.bounds.y1) * image.row_bytes;
        for (int c = 0; c < (image.bounds.x2 - image.bounds.x1) * 4; ++c, ++i) {
            if (image.bits == 32) {
                const float v = rng() % 5 == 0 ? odd[i % std::size(odd)] : wide(rng);
                std::memcpy(row + 4 * c, &v, 4);
            } else if (image.bits == 16) {
                const auto v = static_cast<std::uint16_t>(rng() % 65536);
                std::memcpy(row + 2 * c, &v, 2);
            } else {
                row[c] = static_cast<unsigned char>(rng() % 256);
            }
        }
    }
}

// Gives each component a chost_v1 that refers back to it weakly, then sets five parameters through
// their descriptors. The row and pixel components compared below therefore render with the same
// values.
template <class T>
std::shared_ptr<T> themed_component()
{
    auto c = std::make_shared<T>();
    c->attach_host(std::make_shared<chost_v1>(std::weak_ptr<icomponent_v1>(c)));
    const std::pair<const char*, float> values[] = {
        {"Angle", 110.0f}, {"Strength", 90.0f}, {"Hue", 130.0f}, {"Chroma", 120.0f}, {"Luminance", 80.0f}};
    for (const auto& [name, value] : values) {
        auto p = c->get_parameter_by_name(name);
        parameter_descriptor d = p->get_descriptor();
        d.value.f = value;
        p->set_descriptor(d, true);
    }
    return c;
}

class OfxRowRender : public ::testing::Test {
protected:
    // APPDATA points at a fresh temporary folder for the components made in each test.
    void SetUp() override
    {
        ASSERT_FALSE(appdata.path().empty());
        ::setenv("APPDATA", appdata.path().c_str(), 1);
    }
    // Clears the suite and sets SSE2 or AVX2 back, so a test that changed ofx_multithread_suite or
    // the SIMD level leaves nothing behind for the next.
    void TearDown() override
    {
        ofx_multithread_suite = nullptr;
        use_simd(simd_supported(simd_level::avx2) ? simd_level::avx2 : simd_level::sse2);
        ::unsetenv("APPDATA");
    }

    test::scoped_temp_folder appdata;
};

struct layout {
    int padding;
    bool top_first;
};

// Every depth pair, window and layout is rendered twice from one source: once by lumivex through
// its rows and once by pixels_only pixel by pixel, on each SIMD level this machine supports.
TEST_F(OfxRowRender, EveryDepthLayoutAndWindowComesOutAsPixelByPixel)
{
    const auto rows = themed_component<lumivex>();
    const auto pixels = themed_component<pixels_only>();
    ASSERT_NE(find_row_processor(*rows), nullptr);
    ASSERT_EQ(find_row_processor(*pixels), nullptr);
    struct {
        OfxRectI source, output, window;
    } windows[] = {
        {{0, 0, 37, 9}, {0, 0, 37, 9}, {0, 0, 37, 9}},          // all of both, rows not a multiple of 8
        {{-5, 3, 40, 20}, {0, 0, 33, 17}, {-8, -2, 50, 25}},    // window past both, images offset
        {{2, 2, 19, 11}, {-3, 0, 30, 14}, {4, 1, 15, 13}},      // window inside, partly outside the source rows
        {{0, 0, 1, 3}, {0, 0, 1, 3}, {0, 0, 1, 3}},             // one pixel wide
        {{0, 0, 1100, 2}, {-7, 0, 1100, 3}, {-9, 0, 1105, 3}},  // rows longer than a piece the render maps at once
    };
    const layout layouts[] = {{0, false}, {12, false}, {0, true}, {20, true}};
    for (simd_level level : {simd_level::sse2, simd_level::avx2}) {
        // use_simd fails for a level the CPU lacks, and that level is skipped.
        if (!use_simd(level)) continue;
        SCOPED_TRACE(level == simd_level::avx2 ? "AVX2" : "SSE2");
        for (int in_bits : {32, 16, 8})
            for (int out_bits : {32, 16, 8})
                for (const auto& w : windows)
                    for (const layout& l : layouts) {
                        SCOPED_TRACE(::testing::Message()
                                     << in_bits << " to " << out_bits << " bits, window " << w.window.x1 << ","
                                     << w.window.y1 << " padding " << l.padding << (l.top_first ? " top first" : ""));
                        test_image source(w.source, in_bits, l.padding, l.top_first);
                        // The seed differs by depths and padding: 32 to 16 bits with padding 12
                        // gives 32 x 7 + 16 + 12 = 252.
                        fill(source, static_cast<std::uint32_t>(in_bits * 7 + out_bits + l.padding));
                        // The output takes the opposite row order to the source, so both paths
                        // must map rows across strides of opposite sign.
                        test_image by_row(w.output, out_bits, l.padding, !l.top_first);
                        // Copying the image copies its memory, but first_row still points into
                        // by_row's. It is therefore moved to the same offset in the copy.
                        test_image by_pixel = by_row;
                        by_pixel.first_row = by_pixel.memory.data() + (by_row.first_row - by_row.memory.data());
                        ofx_process_image(source.view(), by_row.view(), rows, w.window);
                        ofx_process_image(source.view(), by_pixel.view(), pixels, w.window);
                        // The whole memory is compared, padding and pixels outside the window
                        // included. A write past the window on either path therefore shows as a
                        // changed 0xA5.
                        ASSERT_EQ(by_row.memory, by_pixel.memory);
                    }
    }
}

// A float source goes into a padded 16-bit output, first with no suite, then with the test suite
// at 1, 3 and 8 CPUs, each time matching the single-thread bytes. One CPU must not call
// multi_thread; more must call it exactly once.
TEST_F(OfxRowRender, BandsOnTheHostsThreadsGiveTheSameImageAsOneThread)
{
    const auto rows = themed_component<lumivex>();
    const OfxRectI bounds{0, 0, 300, 400};
    test_image source(bounds, 32, 0, false);
    fill(source, 3);
    // in_bands is copied before alone is rendered, and its first_row is reset into its own memory,
    // at offset 0 since rows run bottom first.
    test_image alone(bounds, 16, 8, false), in_bands = alone;
    in_bands.first_row = in_bands.memory.data();
    ofx_process_image(source.view(), alone.view(), rows, bounds);
    EXPECT_EQ(multi_thread_calls, 0) << "no suite, no threads";

    ofx_multithread_suite = &test_suite;
    for (unsigned int cpus : {1u, 3u, 8u}) {
        SCOPED_TRACE(cpus);
        suite_cpus = cpus;
        const int calls = multi_thread_calls;
        // Refilled with 0xA5, so each CPU count must write every byte that alone wrote.
        std::fill(in_bands.memory.begin(), in_bands.memory.end(), 0xA5);
        ofx_process_image(source.view(), in_bands.view(), rows, bounds);
        EXPECT_EQ(multi_thread_calls - calls, cpus > 1 ? 1 : 0);
        ASSERT_EQ(in_bands.memory, alone.memory);
    }

    // A render started on one of the suite's own threads may not enter it again.
    suite_cpus = 8;
    const int calls = multi_thread_calls;
    // A thread marked as spawned stands for one of the host's threads. Rendering there must not
    // call multi_thread again, yet must give the same image.
    std::thread([&] {
        on_spawned_thread = true;
        ofx_process_image(source.view(), in_bands.view(), rows, bounds);
    }).join();
    EXPECT_EQ(multi_thread_calls, calls);
    EXPECT_EQ(in_bands.memory, alone.memory);
}

// Four CPUs and 600 rows; the exception thrown at row 300 must come out of ofx_process_image as
// std::runtime_error on this thread.
TEST_F(OfxRowRender, AFailingBandFailsTheRenderOnTheCallingThread)
{
    ofx_multithread_suite = &test_suite;
    suite_cpus = 4;
    const auto failing = themed_component<failing_rows>();
    const OfxRectI bounds{0, 0, 200, 600};
    test_image source(bounds, 8, 0, false), output(bounds, 8, 0, false);
    EXPECT_THROW(ofx_process_image(source.view(), output.view(), failing, bounds), std::runtime_error);
}

// Worked out by hand in single precision: the value times 255 or 65535 is
// rounded to a float first (0.7f * 255 is 178.49999..., which becomes 178.5),
// then to the nearest step, halves away from zero, and held to the range;
// NaN gives 0. Reading divides the step by 255 or 65535 (the float nearest),
// and a float read is held to [0, 1] with NaN as 0.
TEST_F(OfxRowRender, RowConversionsGiveHandWorkedValues)
{
    struct write_case {
        float value;
        std::uint8_t byte;
        std::uint16_t word;
    };
    // By the rule above, 0.1f x 255 is 25.5, rounded away to 26, and x 65535 is 6553.5, rounded to
    // 6554. 0.5f / 255 times 255 comes back as 0.5 and rounds to 1, while 0.49f / 255 gives 0.
    // Infinity and values past 1 are held at 255 and 65535; -infinity and NaN give 0.
    const write_case writes[] = {
        {0.0f, 0, 0},
        {-0.0f, 0, 0},
        {1.0f, 255, 65535},
        {-1.0f, 0, 0},
        {2.0f, 255, 65535},
        {nan_value, 0, 0},
        {inf_value, 255, 65535},
        {-inf_value, 0, 0},
        {0.5f, 128, 32768},
        {0.25f, 64, 16384},
        {0.1f, 26, 6554},
        {0.7f, 179, 45875},
        {0.999f, 255, 65469},
        {0.002f, 1, 131},
        {1e-6f, 0, 0},
        {1.0f / 255.0f, 1, 257},
        {0.5f / 255.0f, 1, 129},
        {0.49f / 255.0f, 0, 126},
        {std::nextafter(1.0f, 2.0f), 255, 65535},
    };
    struct read_case {
        unsigned int stored;
        float value;
    };
    // Reads divide by the top: 51 / 255 = 0.2 and 128 / 255 = 0.50196..., each as the nearest
    // float.
    const read_case byte_reads[] = {
        {0, 0.0f}, {1, 0.003921568859f}, {51, 0.2000000030f}, {128, 0.5019608140f}, {254, 0.9960784316f}, {255, 1.0f}};
    // 257 / 65535 equals 1 / 255, so word 257 reads as the same float as byte 1.
    const read_case word_reads[] = {
        {0, 0.0f},    {1, 1.525902189e-05f}, {257, 0.003921568859f}, {32768, 0.5000076294f}, {65534, 0.9999847412f},
        {65535, 1.0f}};
    struct float_case {
        float stored, value;
    };
    // Float reads only clamp: -1 and -infinity give 0, 2 and +infinity give 1, and NaN gives 0.
    // Under EXPECT_EQ, -0 compares equal to 0.
    const float_case float_reads[] = {{0.3f, 0.3f},      {-1.0f, 0.0f},      {2.0f, 1.0f}, {nan_value, 0.0f},
                                      {inf_value, 1.0f}, {-inf_value, 0.0f}, {1.0f, 1.0f}, {-0.0f, 0.0f}};
    for (simd_level level : {simd_level::sse2, simd_level::avx2}) {
        if (!use_simd(level)) continue;
        SCOPED_TRACE(level == simd_level::avx2 ? "AVX2" : "SSE2");
        // One colour a case, its value in every component, in one row.
        const std::size_t n = std::size(writes);
        // Every component of a colour holds the same value, so byte i belongs to case i / 4
        // whatever order the codec stores components in.
        std::vector<argb_color> colours(n);
        for (std::size_t i = 0; i < n; ++i)
            colours[i] = {writes[i].value, writes[i].value, writes[i].value, writes[i].value};
        std::vector<std::uint8_t> bytes(4 * n);
        std::vector<std::uint16_t> words(4 * n);
        ofx_codec(8)->write(colours.data(), bytes.data(), n);
        ofx_codec(16)->write(colours.data(), reinterpret_cast<unsigned char*>(words.data()), n);
        for (std::size_t i = 0; i < 4 * n; ++i) {
            EXPECT_EQ(bytes[i], writes[i / 4].byte) << "value " << writes[i / 4].value;
            EXPECT_EQ(words[i], writes[i / 4].word) << "value " << writes[i / 4].value;
        }

        // Stores each table entry in all four components of one pixel, reads m pixels back with
        // that depth's codec, and checks each component against the entry's value. The memory
        // holds 4 x m components of bits / 8 bytes each.
        const auto read_back = [](const auto& table, int bits, auto store) {
            const std::size_t m = std::size(table);
            std::vector<unsigned char> memory(4 * m * static_cast<std::size_t>(bits / 8));
            for (std::size_t i = 0; i < 4 * m; ++i) store(memory.data(), i, table[i / 4].stored);
            std::vector<argb_color> got(m);
            ofx_codec(bits)->read(memory.data(), got.data(), m);
            for (std::size_t i = 0; i < m; ++i) {
                const float want = table[i].value;
                EXPECT_EQ(got[i].r, want) << bits << " bits, stored " << table[i].stored;
                EXPECT_EQ(got[i].g, want) << bits << " bits, stored " << table[i].stored;
                EXPECT_EQ(got[i].b, want) << bits << " bits, stored " << table[i].stored;
                EXPECT_EQ(got[i].a, want) << bits << " bits, stored " << table[i].stored;
            }
        };
        read_back(byte_reads, 8, [](unsigned char* m, std::size_t i, unsigned int v) { m[i] = std::uint8_t(v); });
        read_back(word_reads, 16, [](unsigned char* m, std::size_t i, unsigned int v) {
            const auto w = std::uint16_t(v);
            std::memcpy(m + 2 * i, &w, 2);
        });
        read_back(float_reads, 32, [](unsigned char* m, std::size_t i, float v) { std::memcpy(m + 4 * i, &v, 4); });
    }
}

// The pixel path's own per-component rules, as the reference.
float read_reference(float v)
{
    // std::clamp returns its argument when it is not less than 0, so -0.0 comes back as -0.0.
    // same_bits below therefore requires the float read to keep the sign of zero.
    if (std::isnan(v)) v = 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

template <class T>
T quantise_reference(float v, float top)
{
    // roundf rounds halves away from zero. !(s >= 0) catches NaN as well as negatives, so NaN
    // times top gives 0, and 2 x 255 = 510 is held at 255.
    float s = std::roundf(v * top);
    if (!(s >= 0.0f)) s = 0.0f;
    if (s > top) s = top;
    return static_cast<T>(s);
}

// Compares bits, which tells -0 from 0 and matches a NaN to itself; == can do neither.
bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// values ends with 13 listed entries plus 3 for each k from 0 to 600 at both tops, 3619 in all.
// values.size() / 4 gives 904 colours for the whole-row case, leaving the last 3 unused.
TEST_F(OfxRowRender, RowConversionsFollowThePixelRulesValueByValue)
{
    // Every half step and the values either side of it, the edges and past
    // them, NaN, infinities and signed zeros.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 -1.0f,
                                 2.0f,
                                 1e30f,
                                 -1e30f,
                                 nan_value,
                                 inf_value,
                                 -inf_value,
                                 std::nextafter(1.0f, 2.0f),
                                 std::nextafter(0.0f, -1.0f),
                                 0.49999997f / 255.0f};
    for (float top : {255.0f, 65535.0f})
        for (int k = 0; k <= 600; ++k) {
            // (k + 0.5) / top is where rounding turns; for k = 0 at 255 it is 0.5 / 255, and its
            // float neighbours either side test the same decision.
            const float half = (static_cast<float>(k) + 0.5f) / top;
            values.insert(values.end(), {half, std::nextafter(half, 0.0f), std::nextafter(half, 1.0f)});
        }
    for (simd_level level : {simd_level::sse2, simd_level::avx2}) {
        if (!use_simd(level)) continue;
        SCOPED_TRACE(level == simd_level::avx2 ? "AVX2" : "SSE2");
        // Whole rows and every short length, so that each loop's tail is met.
        for (std::size_t length : {values.size() / 4, std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(5),
                                   std::size_t(7), std::size_t(9)}) {
            SCOPED_TRACE(length);
            std::vector<argb_color> colours(length);
            for (std::size_t i = 0; i < length; ++i)
                colours[i] = {values[4 * i], values[4 * i + 1], values[4 * i + 2], values[4 * i + 3]};

            // Each row is written at every depth and then read back from those written bytes, so
            // the reads are checked on exactly what the writes produced.
            std::vector<float> floats(length * 4);
            ofx_codec(32)->write(colours.data(), reinterpret_cast<unsigned char*>(floats.data()), length);
            std::vector<std::uint16_t> shorts(length * 4);
            ofx_codec(16)->write(colours.data(), reinterpret_cast<unsigned char*>(shorts.data()), length);
            std::vector<std::uint8_t> bytes(length * 4);
            ofx_codec(8)->write(colours.data(), bytes.data(), length);
            std::vector<argb_color> read_floats(length), read_shorts(length), read_bytes(length);
            ofx_codec(32)->read(reinterpret_cast<const unsigned char*>(floats.data()), read_floats.data(), length);
            ofx_codec(16)->read(reinterpret_cast<const unsigned char*>(shorts.data()), read_shorts.data(), length);
            ofx_codec(8)->read(bytes.data(), read_bytes.data(), length);
            for (std::size_t i = 0; i < length; ++i) {
                const argb_color& c = colours[i];
                const float rgba[4] = {c.r, c.g, c.b, c.a};
                for (int k = 0; k < 4; ++k) {
                    SCOPED_TRACE(::testing::Message() << "value " << rgba[k]);
                    // The float write must keep each value's exact bits, NaN and -0 included.
                    ASSERT_TRUE(same_bits(floats[4 * i + k], rgba[k]));
                    ASSERT_EQ(shorts[4 * i + k], quantise_reference<std::uint16_t>(rgba[k], 65535.0f));
                    ASSERT_EQ(bytes[4 * i + k], quantise_reference<std::uint8_t>(rgba[k], 255.0f));
                }
                // The rgba arrays list r, g, b, a, so want is built as a, r, g, b to line up with
                // have.
                const auto expect_read = [](const argb_color& got, const float* rgba, auto from) {
                    const float want[4] = {from(rgba[3]), from(rgba[0]), from(rgba[1]), from(rgba[2])};
                    const float have[4] = {got.a, got.r, got.g, got.b};
                    for (int k = 0; k < 4; ++k) ASSERT_TRUE(same_bits(have[k], want[k])) << rgba[k];
                };
                // Integer reads are checked against the stored step as a float, divided by the top
                // and clamped: a stored byte of 128 must read as 128 / 255.
                const float written_shorts[4] = {float(shorts[4 * i]), float(shorts[4 * i + 1]),
                                                 float(shorts[4 * i + 2]), float(shorts[4 * i + 3])};
                const float written_bytes[4] = {float(bytes[4 * i]), float(bytes[4 * i + 1]), float(bytes[4 * i + 2]),
                                                float(bytes[4 * i + 3])};
                expect_read(read_floats[i], rgba, read_reference);
                expect_read(read_shorts[i], written_shorts, [](float s) { return read_reference(s / 65535.0f); });
                expect_read(read_bytes[i], written_bytes, [](float s) { return read_reference(s / 255.0f); });
            }
        }
    }
}

}  // namespace
}  // namespace zt1
