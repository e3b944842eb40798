// The component's row path against its process_pixel, bit for bit, on every
// instruction set the processor has; and the table behind both kept in step
// with its inputs when render set-ups skip rebuilds.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "effect/pixel_rows.h"
#include "framework/irow_processor_v1.h"
#include "framework/simd_level.h"
#include "tests/effect/effect_fixture.h"
#include "tests/theme/theme_test_tables.h"
#include "theme/lumivex_theme_state_serializer_v1.h"

namespace zt1 {
namespace {

constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();
constexpr float inf_value = std::numeric_limits<float>::infinity();

bool same_bits(const argb_color& x, const argb_color& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// Grid points and the values either side of them, the edges of [0, 1] and
// just past them, signed zeros, NaN, infinities and random colours, each
// channel in turn and all together, with the odd alphas too.
std::vector<argb_color> hard_inputs()
{
    // The special values are signed zeros, the floats just inside and just past 0 and 1, the
    // smallest denormal, huge magnitudes, both signs of NaN and both infinities.
    std::vector<float> v = {0.0f,
                            -0.0f,
                            1.0f,
                            std::nextafter(0.0f, 1.0f),
                            std::nextafter(1.0f, 0.0f),
                            std::nextafter(0.0f, -1.0f),
                            std::nextafter(1.0f, 2.0f),
                            -1e-7f,
                            1.0000001f,
                            1.5f,
                            -3.0f,
                            1e30f,
                            -1e30f,
                            nan_value,
                            -nan_value,
                            inf_value,
                            -inf_value};
    // For each of the 32 grid points k/31, the point itself and its neighbours either side, where
    // the lower index changes, giving 96 more values.
    for (int k = 0; k <= 31; ++k) {
        const float g = static_cast<float>(k) / 31.0f;
        v.insert(v.end(), {g, std::nextafter(g, 0.0f), std::nextafter(g, 1.0f)});
    }
    std::vector<argb_color> in;
    // The six alphas cycle with i % 6, so every tested value also meets an odd alpha.
    const float alphas[] = {1.0f, 0.25f, -0.0f, nan_value, 2.0f, -inf_value};
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float a = alphas[i % 6];
        in.push_back({a, v[i], 0.5f, 0.5f});
        in.push_back({a, 0.5f, v[i], 0.5f});
        in.push_back({a, 0.5f, 0.5f, v[i]});
        in.push_back({a, v[i], v[i], v[i]});
        // This entry mixes three different values from the list, picked with strides 7 and 13, so
        // the three channels differ.
        in.push_back({a, v[i], v[(i * 7 + 3) % v.size()], v[(i * 13 + 5) % v.size()]});
    }
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> wide(-0.1f, 1.1f), unit(0.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) in.push_back({unit(rng), wide(rng), wide(rng), wide(rng)});
    return in;
}

// Only the instruction sets that simd_supported reports are tried, SSE2 before AVX2.
std::vector<simd_level> available_simd()
{
    std::vector<simd_level> levels;
    for (simd_level s : {simd_level::sse2, simd_level::avx2})
        if (simd_supported(s)) levels.push_back(s);
    return levels;
}

const char* name_of(simd_level s) { return s == simd_level::avx2 ? "AVX2" : "SSE2"; }

class PixelRows : public test::effect_fixture {
protected:
    void SetUp() override
    {
        effect_fixture::SetUp();
        // The row interface of the component; every row call in these tests goes through it.
        rows = find_row_processor(*component);
        ASSERT_NE(rows, nullptr);
    }
    void TearDown() override
    {
        // Restores AVX2 where it is supported, else SSE2, because the tests switch the active set
        // with use_simd.
        use_simd(simd_supported(simd_level::avx2) ? simd_level::avx2 : simd_level::sse2);
        effect_fixture::TearDown();
    }

    void set_all(float angle, float strength, float hue, float chroma, float luminance)
    {
        set("Angle", angle);
        set("Strength", strength);
        set("Hue", hue);
        set("Chroma", chroma);
        set("Luminance", luminance);
    }

    // Rows of every length up to a few blocks, starting anywhere in the
    // inputs, against process_pixel of each pixel; in place too.
    void expect_rows_match_pixels(const std::vector<argb_color>& in)
    {
        std::vector<argb_color> expected(in.size());
        // Expected values come from process_pixel, one call per input, before any row call.
        for (std::size_t i = 0; i < in.size(); ++i) component->process_pixel(0, 0, in[i], expected[i]);
        // The lengths sit around the block sizes 4, 8 and 16 and include the whole input. Starts
        // step by length, so a tail shorter than length is not run.
        for (std::size_t length : {std::size_t(1), std::size_t(3), std::size_t(4), std::size_t(7), std::size_t(8),
                                   std::size_t(9), std::size_t(16), std::size_t(17), std::size_t(33), in.size()}) {
            for (std::size_t start = 0; start + length <= in.size(); start += length) {
                // The output is filled with 9 so that any pixel the row leaves unwritten shows up
                // as a mismatch.
                std::vector<argb_color> out(length, argb_color{9.0f, 9.0f, 9.0f, 9.0f});
                rows->process_row(0, 0, {in.data() + start, length}, out);
                std::vector<argb_color> same(in.begin() + start, in.begin() + start + length);
                // The same buffer serves as both input and output; in-place rows must give the
                // same bits.
                rows->process_row(0, 0, same, same);
                for (std::size_t i = 0; i < length; ++i) {
                    const argb_color& want = expected[start + i];
                    const argb_color& from = in[start + i];
                    ASSERT_TRUE(same_bits(out[i], want) && same_bits(same[i], want))
                        << "length " << length << " pixel " << start + i << " in (" << from.a << ", " << from.r << ", "
                        << from.g << ", " << from.b << ") gave (" << out[i].a << ", " << out[i].r << ", " << out[i].g
                        << ", " << out[i].b << ") for (" << want.a << ", " << want.r << ", " << want.g << ", " << want.b
                        << ")";
                }
            }
        }
    }

    irow_processor_v1* rows = nullptr;
};

TEST_F(PixelRows, EqualProcessPixelBitForBitOnEveryInstructionSet)
{
    const std::vector<argb_color> in = hard_inputs();
    const struct {
        float angle, strength, hue, chroma, luminance;
    } looks[] = {{110, 80, 100, 120, 90}, {0, 0, 100, 100, 100}, {300, 100, 200, 0, 200}};
    const std::vector<simd_level> sets = available_simd();
    ASSERT_FALSE(sets.empty());
    if (sets.size() == 1) std::printf("this processor has no AVX2: only the SSE2 rows are checked\n");
    for (simd_level s : sets) {
        SCOPED_TRACE(name_of(s));
        // use_simd must succeed for a supported set, and active_simd must then report that set.
        ASSERT_TRUE(use_simd(s));
        EXPECT_EQ(active_simd(), s);
        for (const auto& l : looks) {
            SCOPED_TRACE(l.angle);
            set_all(l.angle, l.strength, l.hue, l.chroma, l.luminance);
            // Each look needs a set-up so the table follows the new values before rows are
            // compared.
            render_setup();
            expect_rows_match_pixels(in);
        }
    }
}

TEST_F(PixelRows, EqualProcessPixelOnARandomTableWithOddEntries)
{
    // Entries a theme never makes (signed zeros, values past 1) so that the
    // interpolation's every sign and rounding case is met; brought in as a
    // host state's theme with a single anchor.
    auto odd = test::random_table(5, 0.5f);
    // Every fifth entry becomes alpha 1, r -0, g 1 and b 0.
    for (std::size_t i = 0; i < odd->size(); i += 5) (*odd)[i] = {1.0f, -0.0f, 1.0f, 0.0f};
    lumivex_theme_v1 theme("odd", 1, 0x0dd0u);
    theme.add_anchor_lut(odd, 0.0f);
    theme.add_anchor_lut(test::random_table(6), 180.0f);
    std::vector<std::uint8_t> state = component->get_state();
    // The theme is written into a copy of the component's own state and handed back through
    // set_state, as a saved host state would be.
    ASSERT_TRUE(lumivex_theme_state_serializer_v1::write_theme_to_vector(theme, state, 297));
    state[296] = 1;
    ASSERT_TRUE(component->set_state(state, true));
    set_all(30, 100, 100, 100, 100);
    render_setup();
    for (simd_level s : available_simd()) {
        SCOPED_TRACE(name_of(s));
        ASSERT_TRUE(use_simd(s));
        expect_rows_match_pixels(hard_inputs());
    }
}

// A row processes only as many pixels as the shorter of its input and output spans. An empty span
// on either side writes nothing, and a one-pixel output takes only the first pixel.
TEST_F(PixelRows, AnEmptyRowOrEmptyOutputWritesNothing)
{
    const argb_color in[2] = {{1, 0.5f, 0.5f, 0.5f}, {1, 0.2f, 0.2f, 0.2f}};
    argb_color out[2] = {{7, 7, 7, 7}, {7, 7, 7, 7}};
    rows->process_row(0, 0, {}, out);
    rows->process_row(0, 0, in, {});
    rows->process_row(0, 0, in, {out, 1});
    EXPECT_NE(out[0].r, 7.0f);
    EXPECT_EQ(out[1].r, 7.0f) << "only as many pixels as both spans hold";
}

TEST_F(PixelRows, FollowEveryInputOfTheTableAcrossSkippedRebuilds)
{
    // Each step changes one input; the table must then be what a fresh
    // component builds from the same inputs, and the rows must follow it.
    const std::vector<argb_color> in = hard_inputs();
    struct step {
        const char* name;
        float value;
    } steps[] = {{"Strength", 70},     {"Angle", 33},      {"Angle", 33},        {"Hue", 150},
                 {"Chroma", 40},       {"Luminance", 160}, {"Global Bypass", 1}, {"Angle", 90},
                 {"Global Bypass", 0}, {"Strength", 0},    {"Strength", 100}};
    // Angle 33 twice covers a set-up with nothing changed. Bypass on, then an angle change, then
    // bypass off covers a change made while bypassed.
    for (const step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.name << " " << s.value);
        set(s.name, s.value);
        render_setup();
        // The fresh component gets a plain chost_v1, the six descriptors copied over and one
        // set-up, so its table is built from scratch to compare against.
        auto fresh = std::shared_ptr<lumivex>(create_ccomponent());
        fresh->attach_host(std::make_shared<chost_v1>(std::weak_ptr<icomponent_v1>(fresh)));
        for (const char* name : {"Global Bypass", "Angle", "Strength", "Hue", "Chroma", "Luminance"}) {
            auto p = fresh->get_parameter_by_name(name);
            p->set_descriptor(component->get_parameter_by_name(name)->get_descriptor(), true);
        }
        fresh->handle_event(host_event(event_render_setup, invalid_id));
        ASSERT_TRUE(test::tables_identical(component->get_table(), fresh->get_table()));
        expect_rows_match_pixels({in.begin(), in.begin() + 64});
    }

    // A theme change, the same values: rebuilt.
    set_all(0, 100, 100, 100, 100);
    render_setup();
    const lut_argb<32> before = component->get_table();
    lumivex_theme_v1 theme("other", 1, 0x0e0eu);
    theme.add_anchor_lut(test::random_table(8), 0.0f);
    theme.add_anchor_lut(test::random_table(9), 180.0f);
    std::vector<std::uint8_t> state = component->get_state();
    ASSERT_TRUE(lumivex_theme_state_serializer_v1::write_theme_to_vector(theme, state, 297));
    state[296] = 1;
    ASSERT_TRUE(component->set_state(state, true));
    render_setup();
    lut_argb<32> expected(lut_init_identity);
    // The expected table is made by calling the theme's apply_theme on an identity table.
    // Comparing it with before shows that the theme change alone forced a rebuild.
    component->get_current_theme()->apply_theme(expected, 360.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(test::tables_identical(component->get_table(), expected));
    EXPECT_FALSE(test::tables_identical(before, expected));
    expect_rows_match_pixels({in.begin(), in.begin() + 64});

    // Attach makes the table the identity; the next set-up builds it again.
    host->post_event(host_event(event_attach, invalid_id));
    EXPECT_TRUE(test::tables_identical(component->get_table(), lut_argb<32>(lut_init_identity)));
    // With the identity table in place, rows must still match process_pixel before the next set-up
    // rebuilds the table.
    expect_rows_match_pixels({in.begin(), in.begin() + 64});
    render_setup();
    EXPECT_TRUE(test::tables_identical(component->get_table(), expected));
}

TEST_F(PixelRows, ASetUpWithTheSameValuesLeavesRowsOnOtherThreadsUndisturbed)
{
    // Hosts that set up every tile do so while other tiles render.
    set_all(200, 90, 130, 70, 110);
    render_setup();
    const std::vector<argb_color> in = hard_inputs();
    std::vector<argb_color> expected(in.size());
    // The expected row comes from the rows themselves before the thread starts, so any output that
    // changes during the set-ups counts as wrong.
    rows->process_row(0, 0, in, expected);
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::thread renderer([&] {
        std::vector<argb_color> out(in.size());
        // The renderer repeats whole rows until stop is set, counting every row that differs from
        // the expected one.
        while (!stop.load()) {
            rows->process_row(0, 0, in, out);
            if (std::memcmp(out.data(), expected.data(), out.size() * sizeof(argb_color)) != 0) ++wrong;
        }
    });
    // 200 set-ups with unchanged values run on this thread while the other thread renders; none
    // may change what the rows produce.
    for (int i = 0; i < 200; ++i) render_setup();
    stop = true;
    renderer.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace zt1
