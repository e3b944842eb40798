// The After Effects render's row functions and pixel functions against
// process_pixel worked per pixel here, in this process: the product component
// with every modifier, worlds of both depths with padded rows, rows stored
// bottom first and the output over the source, on each instruction set;
// every output pixel must be the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "aex_plugins/aex_pixel_codec.h"
#include "aex_plugins/aex_render.h"
#include "aex_plugins/aex_render_rows.h"
#include "effect/create_ccomponent.h"
#include "framework/chost_v1.h"
#include "framework/simd_level.h"
#include "platform/aesdk/ae_constants.h"
#include "tests/support/scoped_temp_folder.h"

namespace zt1 {
namespace {

// A world over bytes of its own: `pad` spare pixels after each row, rows
// bottom first (negative row bytes) when asked.
template <class Pixel>
struct test_world {
    // Every byte starts as 0xA5, so pad bytes and pixels nobody wrote keep a known non-zero
    // pattern that a stray write or read would show.
    test_world(A_long width, A_long height, A_long pad, bool bottom_first)
        : bytes(std::size_t(height) * std::size_t(width + pad) * sizeof(Pixel), 0xA5)
    {
        world.width = width;
        world.height = height;
        // Row bytes include the pad: width 7 and pad 3 at 4-byte pixels give 40 bytes per row.
        world.rowbytes = A_long((width + pad) * A_long(sizeof(Pixel)));
        // The deep flag is chosen by pixel size, so 16-bit worlds carry PF_WorldFlag_DEEP and
        // 8-bit worlds none.
        world.world_flags = sizeof(Pixel) == sizeof(PF_Pixel16) ? PF_WorldFlag_DEEP : 0;
        world.data = bytes.data();
        if (bottom_first) {
            // Bottom first, data points at the last row in memory and row bytes turn negative;
            // with height 3 and 40-byte rows, data starts at byte 80 and row 1 sits at byte 40.
            world.data = bytes.data() + std::size_t(height - 1) * std::size_t(world.rowbytes);
            world.rowbytes = -world.rowbytes;
        }
        world.extent_hint = {0, 0, width, height};
    }
    Pixel& at(A_long x, A_long y)
    {
        // The offset is a signed product, so negative row bytes step backwards through memory.
        return reinterpret_cast<Pixel*>(static_cast<char*>(world.data) + std::ptrdiff_t(y) * world.rowbytes)[x];
    }
    std::vector<unsigned char> bytes;
    PF_EffectWorld world{};
};

// Channel values at the edges of both ranges, the grid points' neighbours,
// white beyond 32768 and random ones.
template <class Pixel>
void fill(test_world<Pixel>& w, unsigned seed)
{
    using channel = decltype(Pixel{}.red);
    const bool deep = sizeof(Pixel) == sizeof(PF_Pixel16);
    const std::vector<int> edges =
        deep ? std::vector<int>{0, 1, 1057, 1058, 16383, 16384, 32766, 32767, 32768, 32769, 65535}
             : std::vector<int>{0, 1, 8, 9, 127, 128, 246, 247, 254, 255};
    std::mt19937 rng(seed);
    // Random values stop at 32768 for deep pixels; values above that come only from the edge list,
    // e.g. 32769 and 65535.
    std::uniform_int_distribution<int> any(0, deep ? 32768 : 255);
    std::uniform_int_distribution<std::size_t> pick(0, edges.size() - 1);
    for (A_long y = 0; y < w.world.height; ++y)
        for (A_long x = 0; x < w.world.width; ++x) {
            // About one channel in three comes from the edge list, the rest from the random range.
            auto c = [&] { return channel(rng() % 3 == 0 ? edges[pick(rng)] : any(rng)); };
            // A braced list evaluates its elements left to right, so the channel order, and the
            // whole fill, is fixed by the seed.
            w.at(x, y) = {c(), c(), c(), c()};
        }
}

class AexRowRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("APPDATA", appdata.path().c_str(), 1);
        component = std::shared_ptr<lumivex>(create_ccomponent());
        host = std::make_shared<chost_v1>(std::weak_ptr<icomponent_v1>(component));
        component->attach_host(host);
        for (auto [name, value] : {std::pair{"Angle", 140.0f},
                                   {"Strength", 85.0f},
                                   {"Hue", 160.0f},
                                   {"Chroma", 40.0f},
                                   {"Luminance", 170.0f}}) {
            auto p = component->get_parameter_by_name(name);
            ASSERT_NE(p, nullptr) << name;
            parameter_descriptor d = p->get_descriptor();
            d.value.f = value;
            p->set_descriptor(d, false);
        }
        // Render setup is posted once, after every parameter holds its test value, and before the
        // row processor is looked up.
        host->post_event(host_event(event_render_setup, invalid_id));
        rows = find_row_processor(*component);
        ASSERT_NE(rows, nullptr);
    }
    void TearDown() override
    {
        // Restores the fastest level the machine supports, since the tests switch levels with
        // use_simd.
        use_simd(simd_supported(simd_level::avx2) ? simd_level::avx2 : simd_level::sse2);
        ::unsetenv("APPDATA");
    }

    // Every row through the row function, as the host calls it, and every
    // pixel through the pixel function, against process_pixel of each pixel
    // between the codec's conversions; in place when the output is the source.
    template <class Pixel, class RowFn, class PixelFn>
    void expect_same(RowFn row_fn, PixelFn pixel_fn, A_long width, A_long height, A_long pad, bool bottom_first,
                     bool in_place)
    {
        test_world<Pixel> source(width, height, pad, bottom_first);
        // The seed depends on width and pad, e.g. width 7 with pad 3 gives 220, so each layout
        // gets its own fixed content.
        fill(source, unsigned(width * 31 + pad));
        const auto copy_of = [](const test_world<Pixel>& w) {
            // A copied world still points into the original's bytes; it is moved to the same
            // offset in its own bytes, which keeps a bottom-first start.
            test_world<Pixel> copy = w;
            copy.world.data = copy.bytes.data() + (static_cast<const unsigned char*>(w.world.data) - w.bytes.data());
            return copy;
        };
        test_world<Pixel> expected = copy_of(source);
        for (A_long y = 0; y < height; ++y)
            for (A_long x = 0; x < width; ++x) {
                // Expected pixels go through the codec to colour, process_pixel and back, the same
                // path the row and pixel functions must match bit for bit.
                const argb_color c = aex_colour_of(source.at(x, y));
                argb_color r = c;
                component->process_pixel(x, y, c, r);
                if constexpr (sizeof(Pixel) == sizeof(PF_Pixel16))
                    expected.at(x, y) = aex_pixel16_of(r);
                else
                    expected.at(x, y) = aex_pixel8_of(r);
            }
        const auto expect_expected = [&](test_world<Pixel>& got, const char* road) {
            for (A_long y = 0; y < height; ++y)
                for (A_long x = 0; x < width; ++x)
                    ASSERT_EQ(std::memcmp(&got.at(x, y), &expected.at(x, y), sizeof(Pixel)), 0)
                        << road << " " << x << "," << y << " width " << width << " pad " << pad
                        << (bottom_first ? " bottom first" : "") << (in_place ? " in place" : "");
        };

        // As the host's pixel loop calls it: in place the input is the output pixel.
        test_world<Pixel> pixels_source = copy_of(source), pixels_output(width, height, pad + 1, !bottom_first);
        // The separate output has one more pad pixel and the opposite row order, so each function
        // must use each world's own row bytes.
        test_world<Pixel>& pixels_target = in_place ? pixels_source : pixels_output;
        aex_pixel_job pixel_job{component.get(), rows};
        for (A_long y = 0; y < height; ++y)
            for (A_long x = 0; x < width; ++x) {
                Pixel in = pixels_source.at(x, y);
                Pixel* out = &pixels_target.at(x, y);
                // In place the input pointer is the output pixel itself; otherwise a copy of the
                // source pixel is passed.
                ASSERT_EQ(pixel_fn(&pixel_job, x, y, in_place ? out : &in, out), PF_Err_NONE);
            }
        expect_expected(pixels_target, "pixels");

        test_world<Pixel> output(width, height, pad + 1, !bottom_first);
        // In place the row function overwrites the source it reads.
        test_world<Pixel>& target = in_place ? source : output;
        aex_row_job job{rows, &source.world, &target.world};
        ASSERT_TRUE(aex_rows_can_render(&source.world, &target.world));
        // Each row is asked for by y alone, with x 0, as the host does.
        for (A_long y = 0; y < height; ++y) ASSERT_EQ(row_fn(&job, 0, y, nullptr, nullptr), PF_Err_NONE);
        expect_expected(target, "rows");
    }

    test::scoped_temp_folder appdata;
    std::shared_ptr<lumivex> component;
    std::shared_ptr<chost_v1> host;
    irow_processor_v1* rows = nullptr;
};

TEST_F(AexRowRender, RowsAreThePixelFunctionsPixelsAtBothDepthsOnEveryInstructionSet)
{
    struct layout {
        A_long width, height, pad;
        bool bottom_first, in_place;
    };
    // Widths around the row function's pieces of 256 pixels.
    const layout layouts[] = {{1, 3, 0, false, false},  {7, 5, 3, false, false}, {256, 2, 0, true, false},
                              {257, 3, 5, false, true}, {600, 4, 1, true, true}, {33, 9, 0, true, false}};
    for (simd_level level : {simd_level::sse2, simd_level::avx2}) {
        // A level the machine lacks is skipped, so on such a machine only SSE2 runs.
        if (!use_simd(level)) continue;
        for (const layout& l : layouts) {
            SCOPED_TRACE(level == simd_level::avx2 ? "AVX2" : "SSE2");
            expect_same<PF_Pixel>(aex_process_row8, aex_process_pixel8, l.width, l.height, l.pad, l.bottom_first,
                                  l.in_place);
            expect_same<PF_Pixel16>(aex_process_row16, aex_process_pixel16, l.width, l.height, l.pad, l.bottom_first,
                                    l.in_place);
        }
    }
}

TEST_F(AexRowRender, OnlyASourceOfTheOutputsDepthThatCoversItIsReadByRows)
{
    test_world<PF_Pixel> eight(8, 4, 0, false), narrow(7, 4, 0, false), short_one(8, 3, 0, false);
    test_world<PF_Pixel16> deep(8, 4, 0, false);
    EXPECT_TRUE(aex_rows_can_render(&eight.world, &eight.world));
    EXPECT_TRUE(aex_rows_can_render(&deep.world, &deep.world));
    // Worlds of different depths are refused in either direction.
    EXPECT_FALSE(aex_rows_can_render(&eight.world, &deep.world));
    EXPECT_FALSE(aex_rows_can_render(&deep.world, &eight.world));
    // A source one column narrower or one row shorter than the output is refused.
    EXPECT_FALSE(aex_rows_can_render(&narrow.world, &eight.world));
    EXPECT_FALSE(aex_rows_can_render(&short_one.world, &eight.world));
    EXPECT_FALSE(aex_rows_can_render(nullptr, &eight.world));
    PF_EffectWorld empty = eight.world;
    empty.data = nullptr;
    // A world with no pixel data is refused like a missing world.
    EXPECT_FALSE(aex_rows_can_render(&empty, &eight.world));
}

}  // namespace
}  // namespace zt1
