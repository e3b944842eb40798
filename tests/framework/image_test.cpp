/*
 * Tests image, a pixel buffer that is either owned or describes foreign memory, along with its
 * copy_from and downscale_from. Helpers write known raw channel values into test-owned bytes, in
 * any format, with padded or bottom-up rows, and describe them with a non-owning image.
 * read_channel and reference_downscale then compute the expected result independently, as box
 * means scaled to 0..1 and clamped. logical_floats flattens a float result in logical row order,
 * so results stored in different layouts can be compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "framework/image.h"

using namespace zt1;

namespace {

bool is_float_format(int format) { return format == argb_float || format == rgba_float; }
bool is_16bit_format(int format) { return format == argb_16bit || format == argb_15bit || format == rgba_16bit; }
// Relies on every rgba format having a value at or above rgba_8bit and every argb format below it.
bool is_rgba(int format) { return format >= rgba_8bit; }

// Raw channel value (A, R, G, B = 0..3) of a pixel: an integer for the integer
// formats, any float for the float formats.
using pixel_values = std::function<float(std::size_t x, std::size_t y, int channel)>;

// Advances a linear congruential state and returns its upper 24 bits.
std::uint32_t next_random(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Pseudo-random raw values that fit the format.
pixel_values random_values(int format, std::uint32_t seed, std::size_t width)
{
    return [=](std::size_t x, std::size_t y, int channel) {
        // The start state depends only on seed, position and channel, so calling the function
        // again for the same pixel gives the same value; tests use this to rebuild expected
        // values.
        std::uint32_t state = seed ^ static_cast<std::uint32_t>(((y * width + x) * 4 + channel) * 2654435761u);
        next_random(state);
        const std::uint32_t r = next_random(state);
        // Floats span -0.1 to about 1.1, so some fall outside 0..1 and exercise clamping.
        if (is_float_format(format)) return static_cast<float>(r % 2400) / 2000.0f - 0.1f;
        // 15-bit values run 0..32768 and 16-bit values 0..65535; both can exceed the 32767 that
        // readers divide by.
        if (format == argb_15bit) return static_cast<float>(r % 32769);
        if (is_16bit_format(format)) return static_cast<float>(r % 65536);
        return static_cast<float>(r % 256);
    };
}

// Pixels in memory that the test owns, described by a foreign image.
struct stored_picture {
    // The view points into these bytes. The struct lives behind a unique_ptr so it is never
    // copied, which would leave a copied view pointing at the other struct's bytes.
    std::vector<std::uint8_t> bytes;
    image view;
};

std::unique_ptr<stored_picture> store(int format, std::size_t width, std::size_t height, const pixel_values& values,
                                      bool bottom_up = false, std::size_t padding = 0)
{
    auto p = std::make_unique<stored_picture>();
    const std::size_t bpp = image_bytes_per_pixel(format);
    const std::size_t stride = width * bpp + padding;
    // Padding keeps the 0xEE fill, so a reader that strays into it picks up wrong values.
    p->bytes.assign(stride * height, 0xEE);
    for (std::size_t y = 0; y < height; ++y) {
        // In a bottom-up picture, logical row y is stored at row height - 1 - y.
        const std::size_t stored_y = bottom_up ? height - 1 - y : y;
        for (std::size_t x = 0; x < width; ++x) {
            std::uint8_t* px = p->bytes.data() + stored_y * stride + x * bpp;
            for (int ch = 0; ch < 4; ++ch) {
                // The rgba formats store R, G, B, A in slots 0..3. Channel A (0) goes to slot 3
                // and R (1) to slot 0.
                const int slot = is_rgba(format) ? (ch + 3) % 4 : ch;
                const float v = values(x, y, ch);
                if (is_float_format(format)) {
                    std::memcpy(px + slot * 4, &v, 4);
                } else if (is_16bit_format(format)) {
                    const auto s = static_cast<std::uint16_t>(v);
                    std::memcpy(px + slot * 2, &s, 2);
                } else {
                    px[slot] = static_cast<std::uint8_t>(v);
                }
            }
        }
    }
    p->view.data = p->bytes.data();
    p->view.width = width;
    p->view.height = height;
    p->view.stride = stride;
    p->view.format = format;
    p->view.bottom_up = bottom_up ? 1 : 0;
    // Not owning the bytes means the image's destructor and release leave them alone.
    p->view.owns_data = false;
    return p;
}

// Reads channel ch (A, R, G, B) of logical pixel (x, y) the plain way.
float read_channel(const image& img, std::size_t x, std::size_t y, int ch)
{
    const std::size_t bpp = image_bytes_per_pixel(img.format);
    const std::size_t stored_y = img.bottom_up ? img.height - 1 - y : y;
    const std::uint8_t* px = img.data + stored_y * img.stride + x * bpp;
    const int slot = is_rgba(img.format) ? (ch + 3) % 4 : ch;
    if (is_float_format(img.format)) {
        float v;
        std::memcpy(&v, px + slot * 4, 4);
        return v;
    }
    if (is_16bit_format(img.format)) {
        std::uint16_t v;
        std::memcpy(&v, px + slot * 2, 2);
        return static_cast<float>(v) / 32767.0f;
    }
    return static_cast<float>(px[slot]) / 255.0f;
}

// Box mean of the source for a result of the given size, logical order, A R G B.
std::vector<float> reference_downscale(const image& src, std::size_t width, std::size_t height)
{
    // Scale factors are at least 1, so a result larger than the source is never built. Box edges
    // are truncated from r × sy and (r + 1) × sy. For 3840 to 1600, sx is 2.4, and column 2 spans
    // 4.8 to 7.2, which truncates to source columns 4..6.
    const float sx = std::max(1.0f, static_cast<float>(src.width) / static_cast<float>(width));
    const float sy = std::max(1.0f, static_cast<float>(src.height) / static_cast<float>(height));
    std::vector<float> out(width * height * 4, 0.0f);
    for (std::size_t r = 0; r < height; ++r) {
        for (std::size_t c = 0; c < width; ++c) {
            const auto y0 = static_cast<std::size_t>(static_cast<float>(r) * sy);
            const auto y1 = static_cast<std::size_t>(static_cast<float>(r + 1) * sy);
            const auto x0 = static_cast<std::size_t>(static_cast<float>(c) * sx);
            const auto x1 = static_cast<std::size_t>(static_cast<float>(c + 1) * sx);
            for (int ch = 0; ch < 4; ++ch) {
                float sum = 0.0f;
                float count = 0.0f;
                for (std::size_t y = y0; y < y1 && y < src.height; ++y) {
                    for (std::size_t x = x0; x < x1 && x < src.width; ++x) {
                        sum += read_channel(src, x, y, ch);
                        count += 1.0f;
                    }
                }
                // The clamp applies to the mean, not to each sample, so out-of-range samples still
                // pull the mean.
                out[(r * width + c) * 4 + ch] = std::clamp(sum / count, 0.0f, 1.0f);
            }
        }
    }
    return out;
}

std::vector<float> logical_floats(const image& img)
{
    EXPECT_EQ(img.format, argb_float);
    std::vector<float> out(img.width * img.height * 4);
    for (std::size_t y = 0; y < img.height; ++y)
        std::memcpy(out.data() + y * img.width * 4, img.row(y), img.width * 16);
    return out;
}

void expect_empty(const image& img)
{
    EXPECT_EQ(img.data, nullptr);
    EXPECT_EQ(img.width, 0u);
    EXPECT_EQ(img.height, 0u);
    EXPECT_EQ(img.stride, 0u);
    EXPECT_EQ(img.format, image_format_none);
    EXPECT_FALSE(img.owns_data);
    EXPECT_FALSE(img.has_pixels());
}

// The result of downscale_from is checked as an owned argb_float buffer with tight rows.
void expect_owned_float(const image& img, std::size_t width, std::size_t height)
{
    ASSERT_NE(img.data, nullptr);
    EXPECT_EQ(img.width, width);
    EXPECT_EQ(img.height, height);
    EXPECT_EQ(img.stride, width * 16);
    EXPECT_EQ(img.format, argb_float);
    EXPECT_TRUE(img.owns_data);
}

}  // namespace

TEST(Image, ConstructorMakesOwnedZeroFilledTightRows)
{
    // The loop relies on the formats from argb_8bit to rgba_float having consecutive values.
    for (int format = argb_8bit; format <= rgba_float; ++format) {
        image img(7, 3, format);
        ASSERT_NE(img.data, nullptr) << format;
        EXPECT_EQ(img.stride, 7 * image_bytes_per_pixel(format));
        EXPECT_TRUE(img.owns_data);
        EXPECT_EQ(img.bottom_up, 0u);
        EXPECT_TRUE(std::all_of(img.data, img.data + img.stride * 3, [](std::uint8_t b) { return b == 0; }));
    }
    EXPECT_EQ(image_bytes_per_pixel(argb_8bit), 4u);
    // The 15-bit format still takes 8 bytes per pixel: four 2-byte channels.
    EXPECT_EQ(image_bytes_per_pixel(argb_15bit), 8u);
    EXPECT_EQ(image_bytes_per_pixel(rgba_float), 16u);

    // Format 7 is none of the known formats, so no buffer is allocated.
    image unknown(4, 4, 7);
    EXPECT_EQ(unknown.data, nullptr);
    EXPECT_FALSE(unknown.has_pixels());
}

TEST(Image, ReleaseFreesOnlyOwnedMemoryAndKeepsTheOtherFields)
{
    image owned(5, 2, rgba_16bit);
    owned.bottom_up = 1;
    owned.release();
    EXPECT_EQ(owned.data, nullptr);
    EXPECT_EQ(owned.width, 5u);
    EXPECT_EQ(owned.height, 2u);
    // 40 is 5 pixels at 8 bytes each for rgba_16bit; release kept the stride.
    EXPECT_EQ(owned.stride, 40u);
    EXPECT_EQ(owned.format, rgba_16bit);
    EXPECT_EQ(owned.bottom_up, 1u);
    owned.release();  // a second release frees nothing

    std::vector<std::uint8_t> host(64, 7);
    {
        image foreign;
        foreign.data = host.data();
        foreign.width = 4;
        foreign.height = 4;
        foreign.stride = 16;
        foreign.format = argb_8bit;
    }  // the destructor leaves foreign memory alone
    EXPECT_EQ(host[0], 7);
}

TEST(ImageDownscale, UhdToPreviewAveragesEachBoxExactly)
{
    auto src = store(argb_8bit, 3840, 2160, random_values(argb_8bit, 1, 3840));
    image result;
    result.downscale_from(src->view, 1600);
    // 2160 × 1600 / 3840 gives 900 rows; the orientation stays top-down.
    expect_owned_float(result, 1600, 900);
    EXPECT_EQ(result.bottom_up, 0u);
    EXPECT_EQ(logical_floats(result), reference_downscale(src->view, 1600, 900));

    // Steps of 2.4: boxes of 2, 2, 3, 2, 3 columns; result column 2 covers
    // source columns 4..6, and result row 4 covers rows 9..11.
    float sum = 0.0f;
    // Sums the red channel over the 3×3 box. The exact comparison holds only if the result adds
    // the samples in the same order: rows, then columns.
    for (std::size_t y = 9; y < 12; ++y)
        for (std::size_t x = 4; x < 7; ++x) sum += read_channel(src->view, x, y, 1);
    float red;
    // Offset 2 × 16 selects result pixel 2, and the extra 4 skips alpha to reach red in the A, R,
    // G, B float layout.
    std::memcpy(&red, result.row(4) + 2 * 16 + 4, 4);
    EXPECT_EQ(red, sum / 9.0f);

    // The last box ends at the last source pixel.
    float last = 0.0f;
    // 1599 × 2.4 = 3837.6 truncates to 3837, and 899 × 2.4 = 2157.6 truncates to 2157, so the box
    // spans three columns and three rows. Channel 3 is blue, at byte offset 12.
    for (std::size_t y = 2157; y < 2160; ++y)
        for (std::size_t x = 3837; x < 3840; ++x) last += read_channel(src->view, x, y, 3);
    float blue;
    std::memcpy(&blue, result.row(899) + 1599 * 16 + 12, 4);
    EXPECT_EQ(blue, last / 9.0f);
}

TEST(ImageDownscale, SizesFollowTheLongerSide)
{
    struct Case {
        std::size_t sw, sh, max_side, w, h;
    };
    // For the portrait case, the height 1920 maps to 1600 and the width becomes 1080 × 1600 / 1920
    // = 900.
    const Case cases[] = {
        {1080, 1920, 1600, 900, 1600},  // portrait
        {1000, 500, 1600, 1000, 500},   // already small enough
        {640, 640, 100, 100, 100},      // square
        {3000, 1000, 1600, 1600, 533},  // 1600 / 3 truncated
        {5, 7, 3, 2, 3},                // 3 * (5 / 7) truncated
    };
    for (const auto& c : cases) {
        auto src = store(rgba_8bit, c.sw, c.sh, random_values(rgba_8bit, 2, c.sw));
        image result;
        result.downscale_from(src->view, c.max_side);
        expect_owned_float(result, c.w, c.h);
        EXPECT_EQ(logical_floats(result), reference_downscale(src->view, c.w, c.h)) << c.sw << "x" << c.sh;
    }
}

TEST(ImageDownscale, SameSizeOnlyConvertsEveryChannel)
{
    for (int format = argb_8bit; format <= rgba_float; ++format) {
        const auto values = random_values(format, 3, 1000);
        auto src = store(format, 1000, 500, values);
        image result;
        result.downscale_from(src->view, 1600);
        expect_owned_float(result, 1000, 500);
        // Each raw value is divided by this scale and clamped, and the result is stored in A, R,
        // G, B order whatever the source order.
        const float scale = is_float_format(format) ? 1.0f : is_16bit_format(format) ? 32767.0f : 255.0f;
        bool all_equal = true;
        // Samples every seventh row and every third column to keep the run short. The flag stops
        // after the first mismatching row, so one fault does not flood the output.
        for (std::size_t y = 0; y < 500 && all_equal; y += 7) {
            for (std::size_t x = 0; x < 1000; x += 3) {
                for (int ch = 0; ch < 4; ++ch) {
                    const float expected = std::clamp(values(x, y, ch) / scale, 0.0f, 1.0f);
                    float got;
                    std::memcpy(&got, result.row(y) + x * 16 + ch * 4, 4);
                    if (got != expected) {
                        ADD_FAILURE() << "format " << format << " at " << x << "," << y << " channel " << ch << ": "
                                      << got << " != " << expected;
                        all_equal = false;
                    }
                }
            }
        }
    }
}

TEST(ImageDownscale, SixteenBitFullScaleClampsToOne)
{
    for (int format : {argb_15bit, argb_16bit, rgba_16bit}) {
        auto src = store(format, 4, 2, [](std::size_t x, std::size_t, int ch) {
            // Alpha is 32768, one above the 32767 scale, so it must clamp to 1. Red is exactly
            // 32767 in column 0, giving exactly 1, and 0 elsewhere.
            return ch == 0 ? 32768.0f : x == 0 ? 32767.0f : 0.0f;
        });
        image result;
        result.downscale_from(src->view, 1600);
        float px[4];
        // Reads pixel 0 of row 1: alpha and red must both be 1.
        std::memcpy(px, result.row(1), 16);
        EXPECT_EQ(px[0], 1.0f) << format;
        EXPECT_EQ(px[1], 1.0f) << format;
        // Pixel 1 of row 0 has red 0 but alpha still clamped to 1.
        std::memcpy(px, result.row(0) + 16, 16);
        EXPECT_EQ(px[0], 1.0f);
        EXPECT_EQ(px[1], 0.0f);
    }
}

TEST(ImageDownscale, RgbaSourcesMatchTheSamePictureAsArgb)
{
    const std::pair<int, int> pairs[] = {{rgba_8bit, argb_8bit}, {rgba_16bit, argb_16bit}, {rgba_float, argb_float}};
    for (const auto& [rgba, argb] : pairs) {
        const auto values = random_values(argb, 4, 300);
        auto a = store(rgba, 300, 170, values);
        // The same raw values go into both layouts, so only the channel order differs.
        auto b = store(argb, 300, 170, values);
        image from_rgba, from_argb;
        from_rgba.downscale_from(a->view, 128);
        from_argb.downscale_from(b->view, 128);
        // 170 × 128 / 300 = 72.5, truncated to 72 rows.
        expect_owned_float(from_rgba, 128, 72);
        EXPECT_EQ(logical_floats(from_rgba), logical_floats(from_argb)) << rgba;
    }
}

TEST(ImageDownscale, BottomUpSourceKeepsItsOrientation)
{
    const auto values = random_values(argb_float, 5, 96);
    auto top_down = store(argb_float, 96, 40, values);
    auto bottom_up = store(argb_float, 96, 40, values, true);
    image expected, result;
    expected.downscale_from(top_down->view, 30);
    result.downscale_from(bottom_up->view, 30);
    // 40 × 30 / 96 = 12.5, truncated to 12 rows. The result keeps the source's bottom-up flag.
    expect_owned_float(result, 30, 12);
    EXPECT_NE(result.bottom_up, 0u);
    // Logical rows agree; stored, the first row of the result is its bottom row.
    EXPECT_EQ(logical_floats(result), logical_floats(expected));
    // Stored first in the result is its logical bottom row, which is row 11 of the top-down
    // result.
    EXPECT_EQ(std::memcmp(result.data, expected.row(11), 30 * 16), 0);
    EXPECT_EQ(logical_floats(result), reference_downscale(bottom_up->view, 30, 12));
}

TEST(ImageDownscale, PaddedRowsGiveTheSameResult)
{
    const auto values = random_values(rgba_16bit, 6, 250);
    auto tight = store(rgba_16bit, 250, 100, values);
    // Adds 40 bytes of padding after each row; the downscaled result must be the same as from the
    // tight source.
    auto padded = store(rgba_16bit, 250, 100, values, false, 40);
    image a, b;
    a.downscale_from(tight->view, 100);
    b.downscale_from(padded->view, 100);
    expect_owned_float(b, 100, 40);
    EXPECT_EQ(logical_floats(a), logical_floats(b));
}

TEST(ImageDownscale, InPlaceReadsThePixelsBeforeFreeingThem)
{
    auto src = store(argb_8bit, 320, 200, random_values(argb_8bit, 7, 320));
    image img, expected;
    img.copy_from(src->view);
    expected.downscale_from(src->view, 64);
    const std::uint8_t* old = img.data;
    // The source here is the image itself, so its pixels must be read before the old owned buffer
    // is freed; the result gets a new buffer.
    img.downscale_from(img, 64);
    expect_owned_float(img, 64, 40);
    EXPECT_NE(img.data, old);
    EXPECT_EQ(logical_floats(img), logical_floats(expected));

    img.downscale_from(img, 64);  // float to float at the same size is a plain copy
    EXPECT_EQ(logical_floats(img), logical_floats(expected));
}

TEST(ImageDownscale, ReplacesAnOwnedBufferAndLeavesForeignMemoryAlone)
{
    // The destination first describes foreign memory. Downscaling must give it an owned 4×4 buffer
    // and leave the host bytes untouched.
    auto src = store(argb_8bit, 8, 8, random_values(argb_8bit, 8, 8));
    std::vector<std::uint8_t> host(8 * 8 * 4, 0x55);
    image img;
    img.data = host.data();
    img.width = img.height = 8;
    img.stride = 32;
    img.format = argb_8bit;
    img.downscale_from(src->view, 4);
    expect_owned_float(img, 4, 4);
    EXPECT_TRUE(std::all_of(host.begin(), host.end(), [](std::uint8_t b) { return b == 0x55; }));
}

TEST(ImageCopy, PaddedRowsBecomeTightWithTheSamePixels)
{
    for (bool bottom_up : {false, true}) {
        // With 12 bytes of padding per row, the copy must become tight at 33 × 4 = 132 bytes per
        // row and keep the orientation flag.
        auto src = store(rgba_8bit, 33, 9, random_values(rgba_8bit, 9, 33), bottom_up, 12);
        image copy;
        copy.copy_from(src->view);
        ASSERT_NE(copy.data, nullptr);
        EXPECT_TRUE(copy.owns_data);
        EXPECT_EQ(copy.width, 33u);
        EXPECT_EQ(copy.height, 9u);
        EXPECT_EQ(copy.stride, 33u * 4);
        EXPECT_EQ(copy.format, rgba_8bit);
        EXPECT_EQ(copy.bottom_up != 0, bottom_up);
        // row(y) compares logical rows, so bottom-up sources are checked the same way.
        for (std::size_t y = 0; y < 9; ++y) EXPECT_EQ(std::memcmp(copy.row(y), src->view.row(y), 33 * 4), 0) << y;
    }
}

TEST(ImageCopy, SameSizedSourcesReuseTheBuffer)
{
    auto first = store(argb_float, 20, 10, random_values(argb_float, 10, 20));
    auto second = store(argb_float, 20, 10, random_values(argb_float, 11, 20), true);
    image copy;
    copy.copy_from(first->view);
    const std::uint8_t* buffer = copy.data;
    copy.copy_from(second->view);
    // Same width, height and format reuse the existing buffer, while the orientation flag still
    // follows the new source.
    EXPECT_EQ(copy.data, buffer);
    EXPECT_NE(copy.bottom_up, 0u);
    for (std::size_t y = 0; y < 10; ++y) EXPECT_EQ(std::memcmp(copy.row(y), second->view.row(y), 20 * 16), 0);

    auto other_size = store(argb_float, 21, 10, random_values(argb_float, 12, 21));
    copy.copy_from(other_size->view);
    EXPECT_EQ(copy.width, 21u);
    // A width of 21 needs a new stride of 21 × 16 = 336.
    EXPECT_EQ(copy.stride, 21u * 16);
    for (std::size_t y = 0; y < 10; ++y) EXPECT_EQ(std::memcmp(copy.row(y), other_size->view.row(y), 21 * 16), 0);
}

TEST(ImageCopy, FromItselfOrFromAViewOfItsOwnBuffer)
{
    // A bottom-up 16-bit source with 8 bytes of padding; the copy of it has tight rows of 128
    // bytes.
    auto src = store(argb_16bit, 16, 6, random_values(argb_16bit, 13, 16), true, 8);
    image img;
    img.copy_from(src->view);
    const std::vector<std::uint8_t> pixels(img.data, img.data + img.stride * img.height);

    // Copying from itself must keep an owned buffer with the same bytes.
    img.copy_from(img);
    ASSERT_NE(img.data, nullptr);
    EXPECT_TRUE(img.owns_data);
    EXPECT_EQ(std::vector<std::uint8_t>(img.data, img.data + img.stride * img.height), pixels);

    image view;
    view.data = img.data;
    view.width = img.width;
    view.height = img.height;
    view.stride = img.stride;
    view.format = img.format;
    view.bottom_up = img.bottom_up;
    // The view shares the image's own buffer, so the copy takes a new buffer with identical bytes.
    img.copy_from(view);
    EXPECT_NE(img.data, view.data);
    EXPECT_EQ(std::vector<std::uint8_t>(img.data, img.data + img.stride * img.height), pixels);
}

TEST(ImageCopy, IntoForeignMemoryMakesAnOwnedBuffer)
{
    auto src = store(argb_8bit, 4, 4, random_values(argb_8bit, 14, 4));
    std::vector<std::uint8_t> host(4 * 4 * 4, 0x33);
    image img;
    img.data = host.data();
    img.width = img.height = 4;
    img.stride = 16;
    img.format = argb_8bit;
    img.copy_from(src->view);
    EXPECT_TRUE(img.owns_data);
    EXPECT_NE(img.data, host.data());
    // The source is tight and top-down, so its raw bytes equal the copy's bytes.
    EXPECT_EQ(std::memcmp(img.data, src->bytes.data(), 64), 0);
    EXPECT_TRUE(std::all_of(host.begin(), host.end(), [](std::uint8_t b) { return b == 0x33; }));
}

TEST(ImageEmptySource, GivesAnEmptyImageWithoutReading)
{
    // The declared sizes far exceed the one byte behind data: any read is caught.
    std::vector<std::uint8_t> tiny(1);
    struct Case {
        const char* name;
        std::uint8_t* data;
        std::size_t width, height;
        int format;
    };
    const Case cases[] = {
        {"no format", tiny.data(), 3840, 2160, image_format_none}, {"unknown format", tiny.data(), 3840, 2160, 7},
        {"negative format", tiny.data(), 3840, 2160, -5},          {"zero width", tiny.data(), 0, 2160, argb_8bit},
        {"zero height", tiny.data(), 3840, 0, rgba_float},         {"no data", nullptr, 3840, 2160, argb_float},
    };
    for (const auto& c : cases) {
        image src;
        src.data = c.data;
        src.width = c.width;
        src.height = c.height;
        src.stride = c.width * 16;
        // The stride is set to width × 16 in every case, including zero width.
        src.format = c.format;
        for (bool downscale : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (downscale ? " downscale" : " copy"));
            // The result starts as an owned 8×8 image, so each case also checks that an empty
            // source frees it and resets every field.
            image result(8, 8, argb_float);
            if (downscale)
                result.downscale_from(src, 1600);
            else
                result.copy_from(src);
            expect_empty(result);
        }
    }
    image nothing;
    image result(2, 2, argb_8bit);
    // A default-constructed source also gives an empty result.
    result.downscale_from(nothing, 1600);
    expect_empty(result);
}

TEST(ImageDownscale, ResultWithoutRowsOrColumnsIsEmpty)
{
    auto wide = store(argb_8bit, 4000, 1, random_values(argb_8bit, 15, 4000));
    image result;
    result.downscale_from(wide->view, 1600);  // 1600 / 4000 rows truncates to 0
    expect_empty(result);
    auto tall = store(argb_8bit, 1, 4000, random_values(argb_8bit, 16, 1));
    // 1 × 1600 / 4000 truncates the width to 0, so the result is empty again.
    result.downscale_from(tall->view, 1600);
    expect_empty(result);
    // A longest side of 0 leaves no rows or columns, so the result is empty.
    result.downscale_from(wide->view, 0);
    expect_empty(result);
}
