// PNG files to and from float RGBA, in real files of a temporary folder.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/scoped_temp_folder.h"
#include "tools/image_io/png_file.h"

namespace zt1::tools {
namespace {

namespace fs = std::filesystem;

// A PNG file of straight 8-bit RGBA pixels written here, byte by byte
// (an uncompressed deflate block), so that no premultiplying code of ours is on the
// way to the reader.
std::string straight_rgba_png(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    // CRC-32 with the reflected polynomial that PNG chunks use, computed bit by bit. (0u - (c &
    // 1u)) is all ones when the low bit is set and zero otherwise, so the polynomial is XORed in
    // only then.
    const auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xffffffffu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    // PNG stores lengths, sizes and CRCs most significant byte first.
    const auto big_endian = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // The length field counts only the data, and the CRC covers the type and the data but not the
    // length.
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return big_endian(static_cast<std::uint32_t>(data.size())) + type + data + big_endian(crc(type + data));
    };
    std::string raw;  // each row after its filter byte, 0: none
    for (int y = 0; y < height; ++y) {
        // Each scanline starts with its filter type; 0 leaves the row's bytes as they are.
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<std::size_t>(y) * width * 4,
                   static_cast<std::size_t>(width) * 4);
    }
    // One final stored block: the fixture stays under 64 KiB.
    const auto n = static_cast<std::uint16_t>(raw.size());
    // A zlib header, then a deflate block header marking one final stored block, then its length
    // as two little-endian bytes and the ones' complement of that length. Example: a 4 x 2 image
    // gives 2 rows of 1 + 16 bytes, so n = 34.
    std::string z = {'\x78', '\x01', '\x01', char(n & 0xff), char(n >> 8), char(~n & 0xff), char((~n >> 8) & 0xff)};
    z += raw;
    // Adler-32 of the uncompressed bytes, modulo 65521, stored big-endian after the deflate data
    // as zlib requires.
    std::uint32_t s1 = 1, s2 = 0;
    for (unsigned char b : raw) s1 = (s1 + b) % 65521, s2 = (s2 + s1) % 65521;
    z += big_endian((s2 << 16) | s1);
    // IHDR data: width and height, bit depth 8 and colour type 6 (RGBA), then zero compression,
    // filter and interlace methods.
    const std::string header = big_endian(static_cast<std::uint32_t>(width)) +
                               big_endian(static_cast<std::uint32_t>(height)) + std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", z) + chunk("IEND", "");
}

// Each test gets a fresh temporary folder. temp is declared before folder, so it is constructed
// first and folder can take its path.
class PngFile : public ::testing::Test {
protected:
    zt1::test::scoped_temp_folder temp;
    fs::path folder{temp.path()};
};

// Every channel is k / 255 for a whole byte k, so an opaque 8-bit round trip can and must give
// back the same floats. Example: x = 6 gives red 222 / 255.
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
    // The word at byte offset 4 is the second pixel of cairo's first row, x = 1, whose red is 1 *
    // 37. Cairo keeps red in bits 16 to 23 of each native ARGB32 word.
    std::uint32_t first;
    std::memcpy(&first, cairo_image_surface_get_data(s) + 4, 4);
    EXPECT_EQ((first >> 16) & 0xFF, 37u);
    cairo_surface_destroy(s);
}

// Pixel 0 at half alpha must come back within one byte on every channel. Pixel 1 at alpha 0 keeps
// no colour. Pixel 2 at alpha 0.1, stored as 26 / 255, may drift further in colour.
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

TEST_F(PngFile, StraightColoursReadBackAsTheNearestByteTheirAlphaLeaves)
{
    // Cairo premultiplies to the nearest of c x a / 255; the reader gives the
    // nearest byte of p x 255 / a, at most 255, and 0 under alpha 0.
    const struct {
        std::uint8_t in[4];    // straight R, G, B, A in the file
        std::uint8_t read[4];  // what the reader must give, as bytes
    } pixels[] = {
        {{200, 100, 0, 255}, {200, 100, 0, 255}},    // opaque: exact
        {{200, 100, 50, 0}, {0, 0, 0, 0}},           // transparent: no colour
        {{200, 100, 128, 1}, {255, 0, 255, 1}},      // premultiplied 1, 0, 1
        {{100, 37, 255, 128}, {100, 38, 255, 128}},  // 50, 19, 128: 99.6, 37.9, 255
        {{3, 254, 77, 2}, {0, 255, 128, 2}},         // 0, 2, 1: 0, 255, 127.5
        {{1, 128, 250, 254}, {1, 128, 250, 254}},    // 1, 127, 249
        {{90, 91, 92, 17}, {90, 90, 90, 17}},        // 6, 6, 6: 90
    };
    // Eight pixels for seven cases: index i uses case i % 7, so pixel 7 repeats case 0. The
    // static_assert keeps every case in the picture.
    constexpr int width = 4, height = 2;
    static_assert(std::size(pixels) <= width * height);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        const auto& p = pixels[std::size_t(i) % std::size(pixels)];
        rgba.insert(rgba.end(), std::begin(p.in), std::end(p.in));
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load_png opens it.
    std::ofstream(folder / "straight.png", std::ios::binary) << straight_rgba_png(width, height, rgba);
    const rgba_image back = load_png(folder / "straight.png");
    ASSERT_EQ(back.width, width);
    ASSERT_EQ(back.height, height);
    // Pixel i sits at x = i % 4 and y = i / 4. The comparison is exact because the reader must
    // give whole bytes divided by 255.
    for (int i = 0; i < width * height; ++i) {
        const auto& p = pixels[std::size_t(i) % std::size(pixels)];
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(back.at(i % width, i / width)[c], static_cast<float>(p.read[c]) / 255.0f)
                << "pixel " << i << " channel " << c << ": " << back.at(i % width, i / width)[c] * 255.0f << ", not "
                << int(p.read[c]);
    }
}

// Each channel is clamped to 0..1 before it is turned into a byte: 1.5 becomes 1, -0.5 becomes 0,
// NaN becomes 0 and the alpha of 2 becomes 1.
TEST_F(PngFile, OutOfRangeAndNanValuesAreClampedWhenSaved)
{
    rgba_image image(1, 1);
    image.pixels = {1.5f, -0.5f, std::numeric_limits<float>::quiet_NaN(), 2.0f};
    save_png(folder / "clamped.png", image);
    EXPECT_EQ(load_png(folder / "clamped.png").pixels, (std::vector<float>{1.0f, 0.0f, 0.0f, 1.0f}));
}

// An RGB24 surface holds no alpha, and cairo writes it as a PNG without an alpha channel, which
// the loader must read with alpha 1.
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
        // The braces destroy the stream, closing the text file before the loader tries to read it.
        std::ofstream(folder / "not.png") << "plain text, not a picture";
    }
    EXPECT_THROW(load_png(folder / "missing.png"), png_error);
    EXPECT_THROW(load_png(folder / "not.png"), png_error);
    // The parent folders do not exist, so the file cannot be opened for writing.
    EXPECT_THROW(save_png(folder / "no" / "such" / "folder.png", rgba_image(1, 1)), png_error);
    // A default image has no pixels; the check after these calls also requires that no file be
    // left behind for it.
    EXPECT_THROW(save_png(folder / "empty.png", rgba_image()), png_error);
    rgba_image short_of_pixels(2, 2);
    short_of_pixels.pixels.pop_back();
    // A 2 x 2 image needs 16 floats; one short must be refused rather than read past its end.
    EXPECT_THROW(save_png(folder / "short.png", short_of_pixels), png_error);
    EXPECT_FALSE(fs::exists(folder / "empty.png"));
}

}  // namespace
}  // namespace zt1::tools
