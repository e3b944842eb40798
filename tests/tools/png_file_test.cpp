// PNG files to and from float RGBA, in real files of a temporary folder.
#include <gtest/gtest.h>

#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "tests/support/scoped_temp_folder.h"
#include "tools/image_io/png_file.h"

namespace zt1::tools {
namespace {

namespace fs = std::filesystem;

class PngFile : public ::testing::Test {
protected:
    zt1::test::scoped_temp_folder temp;
    fs::path folder{temp.path()};
};

TEST_F(PngFile, OpaquePicturesRoundTripExactlyWithRowsTopFirst)
{
    rgba_image image(7, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            float* px = image.at(x, y);
            px[0] = (x * 37 % 256) / 255.0f;
            px[1] = (y * 101 % 256) / 255.0f;
            px[2] = ((x + y) * 13 % 256) / 255.0f;
            px[3] = 1.0f;
        }
    save_png(folder / "opaque.png", image);
    rgba_image back = load_png(folder / "opaque.png");
    ASSERT_EQ(back.width, 7);
    ASSERT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, image.pixels);

    // Cairo reads the file the same way round: its first row is our row 0.
    cairo_surface_t* s = cairo_image_surface_create_from_png((folder / "opaque.png").c_str());
    std::uint32_t first;
    std::memcpy(&first, cairo_image_surface_get_data(s) + 4, 4);
    EXPECT_EQ((first >> 16) & 0xFF, 37u);
    cairo_surface_destroy(s);
}

TEST_F(PngFile, TranslucentColoursKeepThePrecisionTheirAlphaLeaves)
{
    rgba_image image(3, 1);
    const float pixels[] = {0.8f, 0.4f, 0.2f, 0.5f, 1.0f, 1.0f, 1.0f, 0.0f, 0.6f, 0.3f, 0.9f, 0.1f};
    image.pixels.assign(std::begin(pixels), std::end(pixels));
    save_png(folder / "alpha.png", image);
    rgba_image back = load_png(folder / "alpha.png");
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(back.at(0, 0)[c], image.at(0, 0)[c], 1.0 / 255) << c;
    EXPECT_EQ(back.at(1, 0)[3], 0.0f);
    EXPECT_EQ(back.at(1, 0)[0], 0.0f) << "no colour survives alpha 0";
    EXPECT_NEAR(back.at(2, 0)[3], 0.1f, 0.5 / 255);
    EXPECT_NEAR(back.at(2, 0)[2], 0.9f, 0.05) << "alpha 26/255 leaves about five bits of colour";
}

TEST_F(PngFile, OutOfRangeAndNanValuesAreClampedWhenSaved)
{
    rgba_image image(1, 1);
    image.pixels = {1.5f, -0.5f, std::numeric_limits<float>::quiet_NaN(), 2.0f};
    save_png(folder / "clamped.png", image);
    EXPECT_EQ(load_png(folder / "clamped.png").pixels, (std::vector<float>{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(PngFile, PicturesWithoutAlphaLoadOpaque)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 2);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.0, 1.0, 0.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(s, (folder / "rgb.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
    rgba_image back = load_png(folder / "rgb.png");
    EXPECT_EQ(std::vector<float>(back.at(1, 1), back.at(1, 1) + 4), (std::vector<float>{0, 1, 0, 1}));
}

TEST_F(PngFile, UnreadableAndUnwritableFilesAreReported)
{
    {
        std::ofstream(folder / "not.png") << "plain text, not a picture";
    }
    EXPECT_THROW(load_png(folder / "missing.png"), png_error);
    EXPECT_THROW(load_png(folder / "not.png"), png_error);
    EXPECT_THROW(save_png(folder / "no" / "such" / "folder.png", rgba_image(1, 1)), png_error);
    EXPECT_THROW(save_png(folder / "empty.png", rgba_image()), png_error);
    rgba_image short_of_pixels(2, 2);
    short_of_pixels.pixels.pop_back();
    EXPECT_THROW(save_png(folder / "short.png", short_of_pixels), png_error);
    EXPECT_FALSE(fs::exists(folder / "empty.png"));
}

}  // namespace
}  // namespace zt1::tools
