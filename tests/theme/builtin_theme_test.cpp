/*
 * Checks the built-in theme shipped in the resources: its raw header, the theme the vault imports
 * from it (identity, seven hue anchors, table ranges and looks), its background picture decoded
 * through cairo, and the generator writing the same bytes twice and the same bytes as the
 * resource.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "framework/get_utils.h"
#include "tests/support/scoped_temp_folder.h"
#include "theme/lumivex_vault.h"

using namespace zt1;

namespace {

std::vector<std::uint8_t> resource_bytes()
{
    std::vector<std::uint8_t> bytes;
    // On failure the test goes on with an empty vector, which the size check that follows then
    // stops.
    EXPECT_TRUE(get_utils()->load_resource("THEME_00000001.LVX", bytes));
    return bytes;
}

// Cursor over PNG bytes held in memory; at is how many bytes cairo has taken so far.
struct png_reader {
    const char* data;
    std::size_t size;
    std::size_t at = 0;
};

cairo_status_t read_png(void* closure, unsigned char* out, unsigned int length)
{
    auto* r = static_cast<png_reader*>(closure);
    // A read past the end fails the whole decode rather than returning a short chunk, since
    // cairo's read callback must supply exactly length bytes.
    if (r->at + length > r->size) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

TEST(BuiltinTheme, ReadsAsShippedFromTheResources)
{
    const std::vector<std::uint8_t> bytes = resource_bytes();
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "1vxl");
    EXPECT_EQ(bytes[4], 3);  // format 3
    // Bytes 5 to 7 are all zero; or-ing them tests the three at once.
    EXPECT_EQ(bytes[5] | bytes[6] | bytes[7], 0);

    const auto theme = lumivex_vault::import_theme_from_resources("theme_00000001.lvx");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->get_uuid(), 1u);
    EXPECT_EQ(theme->get_version(), 2u);
    EXPECT_FALSE(theme->get_name().empty());
    EXPECT_LE(theme->get_name().size(), 16u);
    EXPECT_FALSE(theme->get_post_processing_lut());
    EXPECT_TRUE(theme->is_self_consistent());
    const auto anchors = theme->get_luts();
    // Anchor angles in degrees, compared exactly and in this order.
    const float angles[] = {0, 55, 110, 165, 200, 260, 312};
    ASSERT_EQ(anchors.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(anchors[i].angle, angles[i]);

    // Every value in [0, 1]; seven distinct looks.
    for (const auto& a : anchors)
        for (const argb_color& e : a.lut->entries()) {
            ASSERT_TRUE(e.r >= 0.0f && e.r <= 1.0f && e.g >= 0.0f && e.g <= 1.0f && e.b >= 0.0f && e.b <= 1.0f);
            ASSERT_EQ(e.a, 1.0f);
        }
    for (std::size_t i = 0; i < 7; ++i)
        for (std::size_t j = i + 1; j < 7; ++j) {
            double difference = 0;
            // The mean absolute difference per entry over r, g and b; for example, a summed
            // difference of 50 over 1000 entries averages 0.05, which passes the 0.01 bar.
            for (std::size_t k = 0; k < anchors[i].lut->size(); ++k)
                difference += std::fabs((*anchors[i].lut)[k].r - (*anchors[j].lut)[k].r) +
                              std::fabs((*anchors[i].lut)[k].g - (*anchors[j].lut)[k].g) +
                              std::fabs((*anchors[i].lut)[k].b - (*anchors[j].lut)[k].b);
            EXPECT_GT(difference / anchors[i].lut->size(), 0.01) << i << " and " << j;
        }

    // Each look tints a mid grey towards the hue of its angle and keeps its lightness.
    const std::size_t grey = lut_argb<32>::index(15, 15, 15);
    for (std::size_t i = 0; i < 7; ++i) {
        // The identity entry at (15, 15, 15) is the input grey; if index k stands for k / 31, as
        // the 5-edge identity's k / 4 suggests, each channel is about 0.48.
        const argb_color in = lut_argb<32>(lut_init_identity)[grey];
        const argb_color out = (*anchors[i].lut)[grey];
        float h, s, l, hi, si, li;
        lumivex_theme_v1::rgb2hcl(out.r, out.g, out.b, h, s, l);
        lumivex_theme_v1::rgb2hcl(in.r, in.g, in.b, hi, si, li);
        EXPECT_NEAR(l, li, 1e-4) << i;
        EXPECT_GT(s, 0.05f) << i;
        // std::remainder folds the hue difference into [-180, 180], so a hue of 359.5 against
        // angle 0 counts as 0.5 degrees off.
        EXPECT_LT(std::fabs(std::remainder(h - angles[i], 360.0f)), 1.0f) << i << ": hue " << h;
    }

    // The collection's default theme is this one.
    lumivex_vault vault;
    ASSERT_TRUE(vault.get_theme_collection()->get_default_theme());
    EXPECT_EQ(vault.get_theme_collection()->get_default_theme()->get_uuid(), 1u);
    // A name with another uid gives no theme.
    EXPECT_FALSE(lumivex_vault::import_theme_from_resources("theme_12345678.lvx"));
}

TEST(BuiltinTheme, BackgroundIsAColourWheelClockwiseFromTheTop)
{
    const auto theme = lumivex_vault::import_theme_from_resources("theme_00000001.lvx");
    ASSERT_TRUE(theme);
    // cairo pulls the PNG from the theme's raw background bytes through read_png.
    png_reader reader{theme->get_background_raw_data(), theme->get_background_raw_data_length()};
    cairo_surface_t* picture = cairo_image_surface_create_from_png_stream(read_png, &reader);
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 678);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 678);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const auto pixel = [&](int x, int y) {
        std::uint32_t p;
        // cairo image surfaces hold each pixel as a native 32-bit word, with alpha in bits 24 to
        // 31, red at 16, green at 8 and blue at 0; rows are stride bytes apart.
        std::memcpy(&p, data + y * stride + x * 4, 4);
        return p;
    };
    const auto channel = [](std::uint32_t p, int shift) { return ((p >> shift) & 0xFF) / 255.0f; };

    // The centre (strength 0) is neutral.
    const std::uint32_t centre = pixel(339, 339);
    EXPECT_NEAR(channel(centre, 16), channel(centre, 8), 0.02f);
    EXPECT_NEAR(channel(centre, 8), channel(centre, 0), 0.02f);
    // Near the rim the hue is the angle, counted clockwise from the top.
    for (float theta = 0.0f; theta < 360.0f; theta += 15.0f) {
        const double a = theta * std::numbers::pi / 180.0;
        // Radius 300 around centre 339: theta 90 gives (639, 339), right of centre, and
        // subtracting the cosine puts theta 0 at the top, so angles run clockwise on screen.
        const int x = int(339 + std::sin(a) * 300), y = int(339 - std::cos(a) * 300);
        const std::uint32_t p = pixel(x, y);
        // Full alpha here means cairo's premultiplied channels equal the plain colour, so the hue
        // can be read directly.
        ASSERT_EQ(p >> 24, 0xFFu) << theta;
        float h, s, l;
        lumivex_theme_v1::rgb2hcl(channel(p, 16), channel(p, 8), channel(p, 0), h, s, l);
        EXPECT_LT(std::fabs(std::remainder(h - theta, 360.0f)), 3.0f) << theta << ": hue " << h;
        EXPECT_GT(s, 0.8f) << theta;
    }
    // Outside the disc: transparent.
    EXPECT_EQ(pixel(0, 0) >> 24, 0u);
    cairo_surface_destroy(picture);
}

TEST(BuiltinTheme, GeneratorIsDeterministic)
{
    test::scoped_temp_folder dir;
    for (const char* name : {"one.lvx", "two.lvx"}) {
        // Runs the generator command from LUMIVEX_MAKE_BUILTIN_THEME with the output file as its
        // argument, twice, into two separate files.
        const std::string command = std::string(LUMIVEX_MAKE_BUILTIN_THEME) + " " + (dir / name);
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    const std::string one = test::read_all(dir / "one.lvx");
    EXPECT_TRUE(one == test::read_all(dir / "two.lvx"));
    const std::vector<std::uint8_t> built = resource_bytes();
    // The output must also equal the shipped resource byte for byte, so a changed generator fails
    // here until the resource matches it.
    EXPECT_TRUE(one == std::string(built.begin(), built.end()));
}
