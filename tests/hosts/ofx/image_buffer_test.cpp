// Image memory with padded rows and rows stored top first.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "tools/ofx_host/image_buffer.h"

namespace zt1::ofxhost {
namespace {

TEST(ImageBuffer, RowsAreWhereTheRowBytesSayForEveryLayout)
{
    struct {
        int bits, padding;
        bool top_first;
    } layouts[] = {{8, 0, false}, {8, 3, false}, {16, 6, true}, {32, 0, true}, {32, 20, false}, {32, 20, true}};
    for (const auto& l : layouts) {
        // Bounds x -2 to 3 and y 5 to 9 give five columns and four rows, so a packed row is five
        // pixels.
        image_buffer image({-2, 5, 3, 9}, l.bits, l.padding, l.top_first);
        const std::ptrdiff_t packed = 5 * image.pixel_bytes();
        // Top-first rows step backwards in memory, so row bytes are negative; 32 bits with 20
        // padding bytes, top first, gives -(packed + 20).
        EXPECT_EQ(image.row_bytes(), (l.top_first ? -1 : 1) * (packed + l.padding)) << l.bits << " " << l.padding;
        // Pixels written through the buffer are where a plug-in computes them from the row bytes.
        for (int y = 5; y < 9; ++y)
            for (int x = -2; x < 3; ++x) image.set_pixel(x, y, {double(10 * (y - 5) + (x + 2)), 0, 0, 0});
        // Each pixel holds 10 times its row plus its column, unique and at most 34 so it fits even
        // 8 bits; pixel (1, 7) holds 23.
        for (int y = 5; y < 9; ++y)
            for (int x = -2; x < 3; ++x) {
                // The plug-in's formula: data() is row y0, then (y - y0) rows of row_bytes and (x
                // - x0) pixels of pixel_bytes.
                const auto* p = static_cast<const unsigned char*>(image.data()) + (y - 5) * image.row_bytes() +
                                (x + 2) * image.pixel_bytes();
                double found = p[0];
                // Wider components are copied out with memcpy rather than read through a cast
                // pointer.
                if (l.bits == 16) {
                    std::uint16_t s;
                    std::memcpy(&s, p, 2);
                    found = s;
                } else if (l.bits == 32) {
                    float f;
                    std::memcpy(&f, p, 4);
                    found = f;
                }
                EXPECT_EQ(found, 10 * (y - 5) + (x + 2)) << x << "," << y;
            }
        // Writing every pixel inside the bounds must touch no guard byte.
        EXPECT_TRUE(image.guards_intact());
    }
}

TEST(ImageBuffer, GuardsCatchWritesIntoPaddingOrPastTheRows)
{
    // Four pixels wide with four padding bytes after each row.
    image_buffer padded({0, 0, 4, 2}, 8, 4);
    static_cast<unsigned char*>(padded.data())[16] = 0;  // first padding byte of row 0
    EXPECT_FALSE(padded.guards_intact());

    image_buffer top_first({0, 0, 4, 2}, 8, 0, true);
    // Row y1 is the last row in memory: one row further up is outside.
    auto* past = static_cast<unsigned char*>(top_first.data()) + 16;
    *past = 0;
    // At 8 bits with no padding a row is 16 bytes, so data() + 16 lies past the stored rows and
    // writing there breaks a guard.
    EXPECT_FALSE(top_first.guards_intact());
}

TEST(ImageBuffer, KeepsComponentValuesPerDepthAndRefusesBadShapes)
{
    image_buffer bytes({0, 0, 1, 1}, 8), shorts({0, 0, 1, 1}, 16), floats({0, 0, 1, 1}, 32);
    bytes.set_pixel(0, 0, {255, 128, 0, 1});
    shorts.set_pixel(0, 0, {65535, 32768, 0, 1});
    floats.set_pixel(0, 0, {1.5, -0.25, 0, 1});
    EXPECT_EQ(bytes.pixel(0, 0), (image_buffer::rgba{255, 128, 0, 1}));
    EXPECT_EQ(shorts.pixel(0, 0), (image_buffer::rgba{65535, 32768, 0, 1}));
    EXPECT_EQ(floats.pixel(0, 0), (image_buffer::rgba{1.5, -0.25, 0, 1}));
    // What a depth cannot hold saturates (NaN as 0) instead of wrapping.
    bytes.set_pixel(0, 0, {-102, 300, std::nan(""), 7.9});
    shorts.set_pixel(0, 0, {-4183, 1e9, 65535.5, 7.9});
    floats.set_pixel(0, 0, {1e300, -1e300, HUGE_VAL, 7.9});
    // At 8 bits -102 clips to 0, 300 to 255, NaN gives 0 and 7.9 truncates to 7.
    EXPECT_EQ(bytes.pixel(0, 0), (image_buffer::rgba{0, 255, 0, 7}));
    EXPECT_EQ(shorts.pixel(0, 0), (image_buffer::rgba{0, 65535, 65535, 7}));
    // Floats clip finite overflow to FLT_MAX or -FLT_MAX but keep infinity as it is.
    EXPECT_EQ(floats.pixel(0, 0), (image_buffer::rgba{FLT_MAX, -FLT_MAX, HUGE_VAL, 7.9f}));
    EXPECT_STREQ(shorts.depth(), "OfxBitDepthShort");
    // Depth 12, an x0 of 2 past x1 of 1, and pixel (1, 0) outside a one-pixel image all throw.
    EXPECT_THROW(image_buffer({0, 0, 1, 1}, 12), std::invalid_argument);
    EXPECT_THROW(image_buffer({2, 0, 1, 1}, 8), std::invalid_argument);
    EXPECT_THROW(bytes.pixel(1, 0), std::out_of_range);
}

}  // namespace
}  // namespace zt1::ofxhost
